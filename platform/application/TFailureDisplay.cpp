/*
 * Shows failures in modal critical message boxes through ShowMessageBox. An Exception shows its
 * message, with WithFullStop applied, under the stored title. Any other object shows the fixed
 * "Application Error" text instead.
 */
#include "platform/application/TFailureDisplay.h"

#include "platform/application/FailureText.h"
#include "platform/system/TMessageBox.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QFileInfo>
#include <utility>

TFailureDisplay::TFailureDisplay(QString title) : title_(std::move(title)) {}

void TFailureDisplay::ShowFailure(const Exception& failure) const {
    TMessageBoxRequest request;
    request.text = QString::fromStdString(WithFullStop(failure.Message()));
    request.title = title_;
    request.icon = QMessageBox::Critical;
    request.owner = QApplication::activeWindow();
    ShowMessageBox(request);
}

void TFailureDisplay::ShowForeignFailure(const QString& className, std::uint32_t address) const {
    TMessageBoxRequest request;
    // The module is named by the executable's file name alone, without its directory.
    request.text = ApplicationErrorText(
        className, QFileInfo(QCoreApplication::applicationFilePath()).fileName(), address);
    request.title = QStringLiteral("Application Error");
    request.icon = QMessageBox::Critical;
    ShowMessageBox(request);
}
