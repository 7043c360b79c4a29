#include "platform/application/TFormOwner.h"

void TFormOwner::DestroyAll() {
    mainWindow_ = nullptr;
    // Newest first, so that a form never outlives one created before it.
    while (!forms_.empty()) {
        forms_.pop_back();
    }
}

void TFormOwner::Adopt(QWidget* form) {
    forms_.emplace_back(form);
    if (mainWindow_ == nullptr) {
        mainWindow_ = form;
    }
}
