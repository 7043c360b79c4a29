#include "platform/system/TClipboard.h"

#include "rtl/Exceptions.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPointer>
#include <memory>
#include <utility>

namespace {

TClipboard::TOpenFunction& OpenFunction() {
    static TClipboard::TOpenFunction function;
    return function;
}

TClipboard::TKeeper& Keeper() {
    static TClipboard::TKeeper keeper;
    return keeper;
}

// The content of the program's last copy; the clipboard deletes it once anything replaces it.
QPointer<QMimeData>& LastCopy() {
    static QPointer<QMimeData> data;
    return data;
}

} // namespace

void TClipboard::SetImage(const QImage& image) {
    const TOpenFunction open = OpenFunction();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if ((open && !open()) || clipboard == nullptr) {
        throw EClipboardException("Cannot open clipboard");
    }
    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    LastCopy() = data.get();
    // Setting new data drops every format the clipboard held before.
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    // On Windows Qt only warns when another program holds the clipboard open (and drops the
    // data); whether the clipboard took the copy is known there for certain.
    if (QGuiApplication::platformName() == QLatin1String("windows") &&
        !clipboard->ownsClipboard()) {
        throw EClipboardException("Cannot open clipboard");
    }
}

TClipboard::TOpenFunction TClipboard::SetOpenFunction(TOpenFunction function) {
    return std::exchange(OpenFunction(), std::move(function));
}

void TClipboard::KeepAfterExit() {
    const QMimeData* copy = std::exchange(LastCopy(), nullptr);
    const QClipboard* clipboard = QGuiApplication::clipboard();
    // On X11 the clipboard asks the server who owns it: the answer is current, not cached.
    if (copy == nullptr || clipboard == nullptr || clipboard->mimeData() != copy || !Keeper()) {
        return;
    }
    const QImage image = qvariant_cast<QImage>(copy->imageData());
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG")) {
        return;
    }
    Keeper()(png);
}

TClipboard::TKeeper TClipboard::SetKeeper(TKeeper keeper) {
    return std::exchange(Keeper(), std::move(keeper));
}
