/*
 * Asks the user where to save a file, through a replaceable function or, by default, a Qt save
 * dialog. AskSystem builds one name filter per file type in the order of request.types, so a
 * filter's index in its list is its type's index; the dialog opens on the documents folder, or
 * home, with the proposed name.
 */
#include "platform/system/TSaveFileDialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <utility>

namespace {

TSaveFileDialog::TFunction& CurrentFunction() {
    static TSaveFileDialog::TFunction function;
    return function;
}

// Example: name "PNG image", suffix "png" gives "PNG image (*.png)", the exact text later looked
// up with indexOf.
QString Filter(const TFileType& type) {
    return QStringLiteral("%1 (*.%2)").arg(type.name, type.suffix);
}

// Falls back to the home folder when the system names no documents folder or it does not exist.
QString UserFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

std::optional<TSaveFileAnswer> TSaveFileDialog::Ask(const TSaveFileRequest& request) {
    // A copy: the function may replace itself while it asks.
    const TFunction function = CurrentFunction();
    return function ? function(request) : AskSystem(request);
}

TSaveFileDialog::TFunction TSaveFileDialog::SetFunction(TFunction function) {
    return std::exchange(CurrentFunction(), std::move(function));
}

std::optional<TSaveFileAnswer> TSaveFileDialog::AskSystem(const TSaveFileRequest& request) {
    QStringList filters;
    for (const TFileType& type : request.types) {
        filters << Filter(type);
    }
    QFileDialog dialog(request.owner, request.title, QDir(UserFolder()).filePath(request.fileName));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    // The desktop's own dialog would speak the desktop's language, not the program's.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
#endif
    dialog.setNameFilters(filters);
    if (!request.types.empty()) {
        dialog.setDefaultSuffix(request.types.front().suffix);
    }
    // A name typed without an ending gets the selected type's. (The dialog itself changes the
    // ending of the proposed name with the type.)
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&](const QString& filter) {
        const qsizetype index = filters.indexOf(filter);
        if (index >= 0) {
            dialog.setDefaultSuffix(request.types[std::size_t(index)].suffix);
        }
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // A filter not found in the list counts as the first type.
    const qsizetype selected = filters.indexOf(dialog.selectedNameFilter());
    return Resolve(dialog.selectedFiles().front(), request.types,
                   selected < 0 ? 0 : std::size_t(selected));
}

TSaveFileAnswer TSaveFileDialog::Resolve(const QString& path, const std::vector<TFileType>& types,
                                         std::size_t selected) {
    const QString suffix = QFileInfo(path).suffix();
    for (std::size_t i = 0; i < types.size(); ++i) {
        // An ending that matches a type, in any case, picks that type whatever filter was
        // selected: "a.PNG" with types png and jpg gives index 0.
        if (suffix.compare(types[i].suffix, Qt::CaseInsensitive) == 0) {
            return {path, i};
        }
    }
    if (selected >= types.size()) {
        selected = 0;
    }
    // An ending that no type has is kept as typed, as is any path when there are no types, so an
    // empty list is never indexed.
    if (!suffix.isEmpty() || types.empty()) {
        return {path, selected};
    }
    // Example: "report" with the selected type's suffix "pdf" becomes "report.pdf".
    return {path + u'.' + types[selected].suffix, selected};
}
