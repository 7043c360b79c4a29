/*
 * Checks that ClipboardKeeperPlaces, given the program's folder, yields three places whose last
 * one is absolute. It also checks that FindProgram over those places picks an executable keeper
 * beside the program first, then the one in the libexec folder, and otherwise at most the last
 * place. Each case builds its own temporary tree with KeeperTree and puts in it only the files
 * that case names.
 */
#include "app/ClipboardKeeperPlaces.h"

#include "platform/system/ClipboardKeeper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A tree with the program's folder bin/ and whichever keeper files a case puts in it.
class KeeperTree {
public:
    // Only names bin under the tree; the caller must create it, since some cases put nothing
    // there.
    QString Folder() const { return tree_.filePath(QStringLiteral("bin")); }

    // Writes a small shell script; the owner gets read and write permission, and execute
    // permission only when asked, so a case can leave a file beside the program that is there but
    // cannot run.
    void Put(const QString& path, bool executable) {
        const QString full = tree_.filePath(path);
        // Creates missing parent folders first, such as libexec/dpartition for the second place.
        QDir().mkpath(QFileInfo(full).path());
        QFile file(full);
        // An ASSERT in a void helper returns only from Put, not from the test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                       : QFile::ReadOwner | QFile::WriteOwner);
    }

    QString Path(const QString& path) const { return tree_.filePath(path); }

private:
    // Removes the whole tree, and every file a case put in it, when the KeeperTree is destroyed.
    QTemporaryDir tree_;
};

} // namespace

TEST(ClipboardKeeperPlaces, BesideTheProgramThenInItsLibexecFolderThenWhereInstalled) {
    const QString beside = QStringLiteral("bin/dpartition-clipboard");
    const QString libexec = QStringLiteral("libexec/dpartition/dpartition-clipboard");
    struct Case {
        const char* what;
        bool besideExecutable;
        bool besideThere;
        bool libexecThere;
        // Null because FindProgram's answer then depends on whether the machine running the test
        // has a keeper at the absolute install place.
        const QString* expected; // null: the installed path or nothing
    };
    const Case cases[] = {
        {"build tree", true, true, false, &beside},
        {"installed tree, moved", false, false, true, &libexec},
        {"beside first", true, true, true, &beside},
        {"a file beside that is no program", false, true, true, &libexec},
        {"copied alone", false, false, false, nullptr},
    };
    for (const Case& c : cases) {
        // A new tree for each case, so no file from an earlier case can be found.
        KeeperTree tree;
        // Created even when nothing is put beside it, as in the moved installed tree.
        QDir().mkpath(tree.Folder());
        if (c.besideThere) {
            tree.Put(beside, c.besideExecutable);
        }
        if (c.libexecThere) {
            tree.Put(libexec, true);
        }
        const QStringList places = ClipboardKeeperPlaces(tree.Folder());
        ASSERT_EQ(places.size(), 3) << c.what;
        // The last place is where the install puts the keeper, wherever the program is.
        EXPECT_TRUE(QDir::isAbsolutePath(places.last())) << c.what;
        const QString found = FindProgram(places);
        if (c.expected != nullptr) {
            EXPECT_EQ(found, tree.Path(*c.expected)) << c.what;
        } else {
            // Either nothing was found or the install place was, never a path inside the tree.
            EXPECT_TRUE(found.isEmpty() || found == places.last()) << c.what;
        }
    }
}
