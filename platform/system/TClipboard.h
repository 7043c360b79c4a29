#pragma once

#include <QByteArray>
#include <QImage>
#include <functional>

// The system clipboard as the program uses it: an image replaces everything it held.
class TClipboard {
public:
    // Puts the image on the clipboard as its only content (every image type the platform
    // offers, image/png among them on Linux). Throws EClipboardException "Cannot open
    // clipboard" when the clipboard cannot be taken; it then keeps what it held.
    static void SetImage(const QImage& image);

    // Asked before the clipboard is taken; returning false means another program holds it.
    // Returns the function it replaces; an empty function means the clipboard is always free.
    using TOpenFunction = std::function<bool()>;
    static TOpenFunction SetOpenFunction(TOpenFunction function);

    // For the end of the run, while the application object still exists: when the clipboard
    // still holds the image that the program put there last, hands it as PNG to the keeper,
    // which keeps it available after the program has ended. At most once; otherwise nothing.
    static void KeepAfterExit();

    // Takes the copy over at the end of the run (see ClipboardKeeper.h). Returns the keeper
    // it replaces; an empty keeper, the default, keeps nothing.
    using TKeeper = std::function<void(const QByteArray& png)>;
    static TKeeper SetKeeper(TKeeper keeper);
};
