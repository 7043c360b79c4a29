#pragma once

#include "platform/forms/TFormLoader.h"

#include <QWidget>
#include <memory>
#include <new>
#include <vector>

// The forms created through the application object. It owns them, destroys them newest first,
// and takes the first one for the main window.
class TFormOwner {
public:
    TFormOwner() = default;
    TFormOwner(const TFormOwner&) = delete;
    TFormOwner& operator=(const TFormOwner&) = delete;
    ~TFormOwner() { DestroyAll(); }

    // Creates a form constructed with `loader`. The reference is set as soon as the storage
    // exists, before the constructor runs, and emptied again if the constructor throws.
    template <class TFormClass> void Create(TFormClass*& reference, const TFormLoader& loader);

    QWidget* MainWindow() const { return mainWindow_; }

    // Destroys every form, the main window with all of its components.
    void DestroyAll();

private:
    void Adopt(QWidget* form);

    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainWindow_ = nullptr;
};

template <class TFormClass>
void TFormOwner::Create(TFormClass*& reference, const TFormLoader& loader) {
    void* storage = ::operator new(sizeof(TFormClass));
    reference = static_cast<TFormClass*>(storage);
    TFormClass* form = nullptr;
    try {
        form = new (storage) TFormClass(loader);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    Adopt(form);
}
