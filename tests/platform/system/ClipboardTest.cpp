/*
 * Tests TClipboard's image copying and its handing of the last copy to a keeper after exit, and
 * StartDetachedWithInput, which launches a detached keeper program. KeeperRecorder swaps in a
 * recording keeper through SetKeeper and restores the old one. FakeKeeper writes a shell script
 * that records each run's input and parent. Picture gives a small image with one colored pixel, so
 * a copy's content can be compared. The tests use the application's real clipboard, so each one
 * first sets the state it needs.
 */
#include "platform/system/ClipboardKeeper.h"
#include "platform/system/TClipboard.h"
#include "rtl/Exceptions.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <unistd.h>
#include <vector>

namespace {

// Takes the keeper's place for the life of a test and keeps what it is given.
class KeeperRecorder {
public:
    KeeperRecorder()
        : previous_(
              TClipboard::SetKeeper([this](const QByteArray& png) { copies.push_back(png); })) {}
    // Restoring the previous keeper ends the lambda's use of this; copying is deleted so that no
    // second object restores the keeper again or holds a lambda bound to another object.
    ~KeeperRecorder() { TClipboard::SetKeeper(previous_); }
    KeeperRecorder(const KeeperRecorder&) = delete;
    KeeperRecorder& operator=(const KeeperRecorder&) = delete;

    std::vector<QByteArray> copies;

private:
    TClipboard::TKeeper previous_;
};

QImage Picture() {
    QImage picture(30, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    picture.setPixel(3, 4, qRgb(200, 10, 20));
    return picture;
}

// A program that keeps what it reads beside itself: for each run, a file named after the
// run's process with the input in it, and one with the id of the run's parent.
class FakeKeeper {
public:
    FakeKeeper() {
        QFile script(Program());
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        // $0 is the script's path and $$ the shell's process id, so each run writes keeper.<pid>.
        // The input first goes to a .part file, which is renamed only after cat and the parent id
        // have finished, so a run appears either complete or not at all.
        script.write("#!/bin/sh\n"
                     "out=\"$0.$$\"\n"
                     "cat > \"$out.part\" && echo \"$PPID\" > \"$out.parent\" && "
                     "mv \"$out.part\" \"$out\"\n");
        script.close();
        // Only the owner may read, write and run it, and the owner is the test process's user.
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QString Program() const { return folder_.filePath(QStringLiteral("keeper")); }

    // The runs that have finished reading.
    QStringList Runs() const {
        // The pattern drops the .part and .parent files, leaving only finished runs.
        return QDir(folder_.path())
            .entryList({QStringLiteral("keeper.*")}, QDir::Files)
            .filter(QRegularExpression(QStringLiteral("^keeper\\.\\d+$")));
    }

    QByteArray Input(const QString& run) const {
        QFile file(folder_.filePath(run));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    qint64 Parent(const QString& run) const {
        QFile file(folder_.filePath(run + QStringLiteral(".parent")));
        // -1 stands for a run whose parent file cannot be read.
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : -1;
    }

private:
    QTemporaryDir folder_;
};

} // namespace

TEST(Clipboard, ImageReplacesEverythingAndAHeldClipboardKeepsItsContent) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("earlier text"));
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(Qt::white);
    image.setPixel(3, 2, qRgb(0, 128, 0));

    TClipboard::SetImage(image);
    const QMimeData* data = clipboard->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_FALSE(data->hasText());
    ASSERT_TRUE(data->hasImage());
    // imageData returns a QVariant holding the QImage, and qvariant_cast takes the image back out.
    const QImage copied = qvariant_cast<QImage>(data->imageData());
    EXPECT_EQ(copied.size(), QSize(7, 5));
    EXPECT_EQ(copied.pixel(3, 2), qRgb(0, 128, 0));

    clipboard->setText(QStringLiteral("held"));
    // An open function that always fails makes SetImage meet a clipboard it cannot open;
    // SetOpenFunction returns the previous function so it can be put back.
    const auto previous = TClipboard::SetOpenFunction([] { return false; });
    try {
        TClipboard::SetImage(image);
        ADD_FAILURE() << "no failure";
    } catch (const EClipboardException& e) {
        EXPECT_EQ(e.Message(), "Cannot open clipboard");
    }
    TClipboard::SetOpenFunction(previous);
    // The failed copy changed nothing: the text set before it is still there and no image was
    // added.
    EXPECT_EQ(clipboard->text(), QStringLiteral("held"));
    EXPECT_FALSE(clipboard->mimeData()->hasImage());
}

TEST(ClipboardKeeping, TheLastCopyGoesToTheKeeperOnceAsPng) {
    KeeperRecorder keeper;
    TClipboard::SetImage(Picture());
    TClipboard::KeepAfterExit();
    // The second call must not hand the picture over again.
    TClipboard::KeepAfterExit();
    ASSERT_EQ(keeper.copies.size(), 1u);
    QImage kept;
    ASSERT_TRUE(kept.loadFromData(keeper.copies[0], "PNG"));
    // A PNG may load in another format, so the image is converted before it is compared pixel by
    // pixel.
    EXPECT_EQ(kept.convertToFormat(QImage::Format_RGB32), Picture());
}

TEST(ClipboardKeeping, NothingIsKeptWithoutACopyOrOnceAnotherCopyReplacedIt) {
    KeeperRecorder keeper;
    TClipboard::KeepAfterExit();
    TClipboard::SetImage(Picture());
    // Text set directly on the clipboard replaces this program's copy, after which there is
    // nothing of the program's left to keep.
    QGuiApplication::clipboard()->setText(QStringLiteral("copied later elsewhere"));
    TClipboard::KeepAfterExit();
    EXPECT_TRUE(keeper.copies.empty());
}

TEST(ClipboardKeeping, TheKeeperProgramGetsItsInputDetached) {
    FakeKeeper program;
    // Megabytes, as a large copy would be.
    QByteArray input(4 << 20, 'x');
    // One byte differs from the rest, so a copy that is shifted or cut short compares unequal.
    input[17] = 'y';
    ASSERT_TRUE(StartDetachedWithInput(program.Program(), input));
    // Waits up to 20 seconds for the renamed output, which exists only once the run has read all
    // of the input.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.Runs().isEmpty(); }, 20000));
    ASSERT_EQ(program.Runs().size(), 1);
    const QString run = program.Runs().front();
    EXPECT_EQ(program.Input(run), input);
    // Not a child of this process: nothing to wait for, no zombie.
    EXPECT_GT(program.Parent(run), 0);
    // A positive id shows that the parent file was written and read; a detached run's parent is
    // some process other than this one.
    EXPECT_NE(program.Parent(run), qint64(getpid()));

    // A program that does not exist cannot be started, and the call reports false.
    EXPECT_FALSE(StartDetachedWithInput(program.Program() + QStringLiteral(".missing"), input));
}

TEST(ClipboardKeeping, OnlyX11NeedsTheKeeperProgram) {
    FakeKeeper program;
    // The tests run offscreen unless a platform was chosen, so this is not X11, and the keeper
    // must not start the program.
    ASSERT_NE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    ClipboardKeeper({program.Program()})("png");
    // Started after it, a run that is expected: once it is done, the first one would be too.
    ASSERT_TRUE(StartDetachedWithInput(program.Program(), "expected"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !program.Runs().isEmpty(); }, 20000));
    ASSERT_EQ(program.Runs().size(), 1);
    EXPECT_EQ(program.Input(program.Runs().front()), QByteArray("expected"));
}
