/*
 * Tests TSaveFileDialog. Resolve settles the saved path and file type from the typed name and the
 * selected type. AskSystem shows the real save dialog. The dialog test points HOME and
 * XDG_CONFIG_HOME at a temporary folder, so where the dialog opens depends only on whether
 * Documents exists there. It drives the modal dialog from a zero-delay timer that fires once the
 * dialog's event loop runs.
 */
#include "platform/system/TSaveFileDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Each entry pairs a description with an ending; its place in the list is the type index that
// Resolve and AskSystem return.
const std::vector<TFileType> kTypes = {{QStringLiteral("Изображение PNG"), QStringLiteral("png")},
                                       {QStringLiteral("Документ PDF"), QStringLiteral("pdf")}};

} // namespace

TEST(SaveFileDialog, AnOfferedEndingDecidesTheTypeAndANameWithoutOneGetsTheSelectedOnes) {
    struct Case {
        const char* typed;
        std::size_t selected;
        const char* path;
        std::size_t type;
    };
    // Endings are matched without regard to case, so .PDF chooses type 1. An ending that is not
    // offered, such as .b, is kept with the selected type. A name without an ending gets the
    // selected type's ending. A dot in a folder name, as in /d.x, is not an ending.
    const Case cases[] = {
        {"/d/a.png", 0, "/d/a.png", 0}, {"/d/a.pdf", 0, "/d/a.pdf", 1},
        {"/d/a.PDF", 0, "/d/a.PDF", 1}, {"/d/a", 1, "/d/a.pdf", 1},
        {"/d/a.b", 1, "/d/a.b", 1},     {"/d.x/a", 0, "/d.x/a.png", 0},
    };
    for (const Case& c : cases) {
        const TSaveFileAnswer answer =
            TSaveFileDialog::Resolve(QString::fromUtf8(c.typed), kTypes, c.selected);
        EXPECT_EQ(answer.path, QString::fromUtf8(c.path)) << c.typed;
        EXPECT_EQ(answer.type, c.type) << c.typed;
    }
}

// The real dialog, Qt's own and in Russian: in the user's documents folder, or the home folder
// without one, proposing the name; choosing another type changes the proposed ending.
TEST(SaveFileDialog, TheRealDialogProposesTheNameInTheUsersFolder) {
    QTemporaryDir home;
    // The old values are saved so the environment can be restored after the dialog cases.
    const QByteArray oldHome = qgetenv("HOME");
    const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    const QString documents = home.filePath(QStringLiteral("Documents"));
    // The first pass creates Documents and the second removes it, so the dialog must then fall
    // back to the home folder.
    for (const bool withDocuments : {true, false}) {
        SCOPED_TRACE(withDocuments);
        if (withDocuments) {
            ASSERT_TRUE(QDir().mkpath(documents));
        } else {
            ASSERT_TRUE(QDir(documents).removeRecursively());
        }
        const QString folder = withDocuments ? documents : home.path();
        QStringList proposed;
        QStringList afterTypeChange;
        bool ownDialog = false;
        QString acceptLabel;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // DontUseNativeDialog means Qt's widget dialog is shown, whose type combo box the test
            // can reach by its object name.
            ownDialog = dialog->testOption(QFileDialog::DontUseNativeDialog);
            acceptLabel = dialog->labelText(QFileDialog::Accept);
            proposed = dialog->selectedFiles();
            auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
            ASSERT_NE(types, nullptr);
            // Down moves the type box from PNG to PDF, which should change the proposed file's
            // ending.
            QTest::keyClick(types, Qt::Key_Down);
            afterTypeChange = dialog->selectedFiles();
            // Return accepts the dialog with the PDF name, which ends the modal loop so that
            // AskSystem returns.
            QTest::keyClick(dialog, Qt::Key_Return);
        });
        const auto answer = TSaveFileDialog::AskSystem(
            {nullptr, QStringLiteral("Сохранить"), QStringLiteral("D-razbienie.png"), kTypes});
        EXPECT_TRUE(ownDialog);
        // In the program's language.
        EXPECT_EQ(acceptLabel.remove(QLatin1Char('&')), QStringLiteral("Сохранить"));
        EXPECT_EQ(proposed, QStringList{QDir(folder).filePath(QStringLiteral("D-razbienie.png"))});
        EXPECT_EQ(afterTypeChange,
                  QStringList{QDir(folder).filePath(QStringLiteral("D-razbienie.pdf"))});
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ(answer->path, QDir(folder).filePath(QStringLiteral("D-razbienie.pdf")));
        EXPECT_EQ(answer->type, 1u);
    }

    // Cancelled: no answer.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    EXPECT_FALSE(TSaveFileDialog::AskSystem(
        {nullptr, QStringLiteral("Сохранить"), QStringLiteral("D-razbienie.png"), kTypes}));
    qputenv("HOME", oldHome);
    qputenv("XDG_CONFIG_HOME", oldConfig);
}
