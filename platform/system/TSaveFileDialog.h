#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

// A kind of file the user may save to: its name in the dialog and the ending of its names.
struct TFileType {
    QString name;   // "Изображение PNG"
    QString suffix; // "png", without the dot
};

// One question for the name of a file to save.
struct TSaveFileRequest {
    QWidget* owner = nullptr;
    QString title;
    QString fileName; // proposed in the user's folder, with the first type's suffix
    std::vector<TFileType> types;
};

// The user's answer: the whole path, and the index of the type to write.
struct TSaveFileAnswer {
    QString path;
    std::size_t type = 0;
};

// The dialog that asks where to save. Every question goes through here, so that a test can
// answer it without a person.
class TSaveFileDialog {
public:
    // Empty when the user cancelled.
    static std::optional<TSaveFileAnswer> Ask(const TSaveFileRequest& request);

    using TFunction = std::function<std::optional<TSaveFileAnswer>(const TSaveFileRequest&)>;
    // Replaces the function that asks and returns the one it replaces; an empty function
    // restores the real dialog.
    static TFunction SetFunction(TFunction function);

    // The real dialog: Qt's own, in the program's language, where the system's would not be;
    // the system's on Windows and macOS. It opens in the user's documents folder, or the home
    // folder where there is none, and asks before it lets a file be replaced.
    static std::optional<TSaveFileAnswer> AskSystem(const TSaveFileRequest& request);

    // What a chosen name and file type mean: a name that ends in one of the types' suffixes is
    // that type, whatever type was selected, so that the content matches the name; any other
    // name is the selected type, and a name without an ending gets that type's.
    static TSaveFileAnswer Resolve(const QString& path, const std::vector<TFileType>& types,
                                   std::size_t selected);
};
