// dpartition-clipboard: keeps a copy on the X11 clipboard after the program that made it has
// ended. Reads the PNG from its standard input, takes the clipboard with it and serves it
// (TARGETS, image/png and the other image types, INCR for large ones: all Qt's own clipboard)
// until another program takes the clipboard, then ends. Where a clipboard manager runs, the
// manager has taken the copy over already and there is nothing to do. Takes no options.
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <unistd.h>
#include <xcb/xcb.h>

namespace {

QByteArray ReadStandardInput() {
    QFile input;
    if (!input.open(STDIN_FILENO, QIODevice::ReadOnly)) {
        return {};
    }
    return input.readAll();
}

// It may run for the rest of the session: it holds no directory, terminal or descriptor of the
// program that started it.
void LetGo() {
    const int null = open("/dev/null", O_RDWR);
    if (null >= 0) {
        for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
            dup2(null, fd);
        }
    }
    close_range(STDERR_FILENO + 1, ~0U, 0);
    [[maybe_unused]] const int moved = chdir("/");
}

template <class T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

bool ClipboardManagerRuns(xcb_connection_t* connection) {
    static const char name[] = "CLIPBOARD_MANAGER";
    const TReply<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof name - 1, name),
                              nullptr),
        &std::free);
    if (!atom || atom->atom == XCB_ATOM_NONE) {
        return false;
    }
    const TReply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom),
                                      nullptr),
        &std::free);
    return owner && owner->owner != XCB_WINDOW_NONE;
}

} // namespace

int main(int argc, char** argv) {
    const QByteArray png = ReadStandardInput();
    LetGo();
    QImage image;
    if (!image.loadFromData(png, "PNG")) {
        return EXIT_FAILURE;
    }

    // Not a client of the session manager, which would start it again at the next login.
    qunsetenv("SESSION_MANAGER");
    // X11 whatever the environment names; the plain theme, as it shows nothing.
    char name[] = "dpartition-clipboard";
    char platformOption[] = "-platform";
    char platform[] = "xcb";
    char themeOption[] = "-platformtheme";
    char theme[] = "generic";
    int qtArgc = 5;
    char* qtArgv[] = {argc > 0 && argv[0] != nullptr ? argv[0] : name,
                      platformOption,
                      platform,
                      themeOption,
                      theme,
                      nullptr};
    QGuiApplication application(qtArgc, qtArgv);
    const auto* x11 = application.nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || ClipboardManagerRuns(x11->connection())) {
        return EXIT_SUCCESS;
    }

    auto data = std::make_unique<QMimeData>();
    data->setImageData(image);
    // PNG as the program made it; the other image types are converted from the image.
    data->setData(QStringLiteral("image/png"), png);
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setMimeData(data.release(), QClipboard::Clipboard);
    if (!clipboard->ownsClipboard()) {
        return EXIT_FAILURE;
    }
    QObject::connect(clipboard, &QClipboard::changed, &application,
                     [clipboard](QClipboard::Mode mode) {
                         if (mode == QClipboard::Clipboard && !clipboard->ownsClipboard()) {
                             QGuiApplication::quit();
                         }
                     });
    return application.exec();
}
