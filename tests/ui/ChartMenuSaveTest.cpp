/*
 * Drives the chart's pop-up menu the way a person would and checks what its items leave behind:
 * the saved points CSV, the picture in each offered format, the error box when a save fails, and
 * the hatching toggle. SaveDialogAnswers replaces the save dialog for one test at a time and keeps
 * every request it is asked, so a test can both steer the save and inspect what the dialog was
 * told. Choose opens the menu on the chart, clicks an item and waits for its command, and the
 * ChartMenu fixture gives each test its own temporary folder. The tests check written files byte
 * for byte, and through ReadPointsCsv value for value, against the series and the chart's own
 * bitmap.
 */
#include "MainWindowFixture.h"
#include "platform/chart/TPointSeries.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/system/TSaveFileDialog.h"
#include "support/MessageBoxRecorder.h"
#include "support/PointsCsv.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <csignal>
#include <optional>
#include <vector>
#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// Answers the save dialog in a person's place for the life of a test and keeps every question.
class SaveDialogAnswers {
public:
    using TAnswer = std::function<std::optional<TSaveFileAnswer>(const TSaveFileRequest&)>;
    // The installed function records the request before asking the answer, so a test sees every
    // request even when the answer fails an assertion. SetFunction hands back the function it
    // replaces, and that is kept so the destructor can put it back.
    explicit SaveDialogAnswers(TAnswer answer)
        : previous_(TSaveFileDialog::SetFunction([this, answer](const TSaveFileRequest& request) {
              requests.push_back(request);
              return answer(request);
          })) {}
    // Restores the earlier dialog function, so a later test never reaches this object's captured
    // this or answer.
    ~SaveDialogAnswers() { TSaveFileDialog::SetFunction(previous_); }
    // Copying is deleted because the installed lambda captures this: a copy would record into the
    // original's requests, and both destructors would restore.
    SaveDialogAnswers(const SaveDialogAnswers&) = delete;
    SaveDialogAnswers& operator=(const SaveDialogAnswers&) = delete;

    // Declared before previous_, so it is already constructed when the member initializer installs
    // the recording function.
    std::vector<TSaveFileRequest> requests;

private:
    TSaveFileDialog::TFunction previous_;
};

// Exact QRgb comparison, alpha included, so it only counts pixels the image stores as fully
// opaque.
int CountColour(const QImage& image, QRgb colour) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == colour;
        }
    }
    return count;
}

QByteArray Contents(const QString& path) {
    QFile file(path);
    // A file that cannot be opened reads as an empty array, so a missing file fails the content
    // checks instead of throwing.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ChartMenu : public MainWindow {
protected:
    // Right-clicks the chart, clicks the item with the mouse and lets its command run. Returns
    // whether the item was enabled while the menu was open.
    bool Choose(TMenuItem* item) {
        bool enabled = false;
        // The callback runs while the popup is open; an ASSERT in it returns only from the lambda,
        // leaving enabled false.
        RightClick(form->Chart, QPoint(100, 100), [&](QWidget* popup) {
            ASSERT_EQ(popup, form->PopupMenu);
            enabled = item->isEnabled();
            QTest::mouseClick(popup, Qt::LeftButton, {},
                              form->PopupMenu->actionGeometry(item).center());
        });
        // Lets the command queued by the click run before the test looks at its results.
        QTest::qWait(0);
        return enabled;
    }

    QStringList Files() const {
        // Hidden entries are included so that any leftover file a save creates beside its target
        // also shows up when the listing before a save is compared with the one after it.
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir;
};

} // namespace

// Before any calculation there is nothing to save; after a refused one, the points the chart
// kept are saved, value for value in sampling order.
TEST_F(ChartMenu, SavesThePointsTheChartHoldsOnlyOnceItHoldsSome) {
    MessageBoxRecorder boxes;
    SaveDialogAnswers answers([&](const TSaveFileRequest&) {
        return TSaveFileAnswer{dir.filePath(QStringLiteral("точки.csv")), 0};
    });
    const QList<QAction*> actions = form->PopupMenu->actions();
    ASSERT_EQ(actions.size(), 6);
    EXPECT_EQ(actions[0], form->N1);
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2], form->N3);
    EXPECT_EQ(form->N3->Caption(), QStringLiteral("Сохранить точки…"));
    EXPECT_EQ(actions[3], form->N4);
    EXPECT_EQ(form->N4->Caption(), QStringLiteral("Сохранить изображение…"));
    EXPECT_TRUE(actions[4]->isSeparator());
    EXPECT_EQ(actions[5], form->N6);

    // Before any calculation both save items are disabled, so choosing them asks the dialog
    // nothing.
    EXPECT_FALSE(Choose(form->N3));
    EXPECT_FALSE(Choose(form->N4));
    EXPECT_TRUE(answers.requests.empty());

    Calculate();
    // Types a text that the calculation refuses, so the second Calculate shows one error box while
    // the 1200 points of the first run stay for the save.
    Type(form->StringGrid1, 3, QStringLiteral("1,2,3"));
    Calculate();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    ASSERT_EQ(form->Series1->Count(), 1200u);

    EXPECT_TRUE(Choose(form->N3));
    ASSERT_EQ(answers.requests.size(), 1u);
    const TSaveFileRequest& request = answers.requests[0];
    EXPECT_EQ(request.owner, form.get());
    EXPECT_EQ(request.title, QStringLiteral("Сохранить точки"));
    EXPECT_EQ(request.fileName, QStringLiteral("D-razbienie.csv"));
    ASSERT_EQ(request.types.size(), 1u);
    EXPECT_EQ(request.types[0].suffix, QStringLiteral("csv"));
    // The busy cursor of the save must be gone once the command returns.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(boxes.boxes.size(), 1u);

    const QByteArray text = Contents(dir.filePath(QStringLiteral("точки.csv")));
    const std::vector<CsvRow> rows = ReadPointsCsv(std::string_view(text.data(), text.size()));
    ASSERT_EQ(rows.size(), form->Series1->Count());
    std::size_t row = 0;
    // Walks the series in its stored spans; row counts up across spans, so CSV row n pairs with
    // the n-th point in sampling order.
    form->Series1->ForEachSpan([&](const TPointSeries::TSpan& span) {
        ASSERT_NE(span.omega, nullptr);
        for (std::size_t i = 0; i < span.count; ++i, ++row) {
            // ReadsBack reads the field in single precision when the value is a widened float, so
            // each field must round-trip to the exact bits, not just nearly.
            ASSERT_TRUE(ReadsBack(rows[row].omega, span.omega[i])) << "row " << row;
            ASSERT_TRUE(ReadsBack(rows[row].x, span.x[i])) << "row " << row;
            ASSERT_TRUE(ReadsBack(rows[row].y, span.y[i])) << "row " << row;
        }
    });
    // From -6 upwards.
    EXPECT_EQ(rows.front().omega, "-6");
}

TEST_F(ChartMenu, SavesThePictureInEachOfferedFormat) {
    MessageBoxRecorder boxes;
    Calculate();
    std::size_t type = 0;
    // type is captured by reference, so each later Choose answers with the format the loop has
    // moved to; the first Choose uses 0, the PNG.
    SaveDialogAnswers answers([&](const TSaveFileRequest& request) {
        return TSaveFileAnswer{dir.filePath(QStringLiteral("график.") + request.types[type].suffix),
                               type};
    });
    EXPECT_TRUE(Choose(form->N4));
    ASSERT_EQ(answers.requests.size(), 1u);
    const TSaveFileRequest request = answers.requests[0];
    EXPECT_EQ(request.owner, form.get());
    EXPECT_EQ(request.title, QStringLiteral("Сохранить изображение"));
    EXPECT_EQ(request.fileName, QStringLiteral("D-razbienie.png"));
    QStringList suffixes;
    for (const TFileType& t : request.types) {
        suffixes << t.suffix;
    }
#ifdef DPARTITION_SVG
    EXPECT_EQ(suffixes, QStringList({"png", "pdf", "svg"}));
#else
    EXPECT_EQ(suffixes, QStringList({"png", "pdf"}));
#endif
    for (type = 1; type < request.types.size(); ++type) {
        EXPECT_TRUE(Choose(form->N4));
    }
    EXPECT_TRUE(boxes.boxes.empty());

    const QImage png = QImage::fromData(Contents(dir.filePath(QStringLiteral("график.png"))));
    const QImage copy = form->Chart->ToBitmap();
    // The PNG is converted to the bitmap's pixel format first, since the file may decode to
    // another format with the same pixels.
    EXPECT_EQ(png.convertToFormat(copy.format()), copy);
    // Only the PDF header is checked, since its body is not compared with anything.
    EXPECT_TRUE(Contents(dir.filePath(QStringLiteral("график.pdf"))).startsWith("%PDF-"));
#ifdef DPARTITION_SVG
    EXPECT_TRUE(Contents(dir.filePath(QStringLiteral("график.svg"))).contains("<svg"));
#endif
}

// A file that cannot be written is reported with its name and the reason, leaves nothing
// behind, and a file it was to replace stays as it was.
TEST_F(ChartMenu, AFailedSaveNamesTheFileAndTheReasonAndLeavesNothingBehind) {
    Calculate();
    // Named as the default file name, so the folder case puts a directory exactly where the save
    // would write.
    const QString target = dir.filePath(QStringLiteral("D-razbienie.csv"));
    const QString missing = dir.filePath(QStringLiteral("нет такой"));
    struct Case {
        const char* what;
        TMenuItem* item;
        QString path;
        QString reason;
        bool fileTooLarge = false;
    };
    std::vector<Case> cases = {
        {"a folder in the way", form->N3, target, QStringLiteral("это имя носит папка")},
        {"a missing folder", form->N4, missing + QStringLiteral("/D-razbienie.png"),
         QStringLiteral("нет папки «%1»").arg(missing)},
    };
#ifdef Q_OS_UNIX
    cases.push_back({"no room for the points", form->N3, target,
                     QStringLiteral("файл больше, чем позволяет система"), true});
    cases.push_back({"no room for the picture", form->N4, target,
                     QStringLiteral("файл больше, чем позволяет система"), true});
#endif
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what an earlier case left at the target, whether that was a folder or a file.
        QDir(target).removeRecursively();
        QFile::remove(target);
        if (c.fileTooLarge) {
            // The file it was to replace.
            QFile earlier(target);
            ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
            earlier.write("прежний");
        } else if (c.path == target) {
            ASSERT_TRUE(QDir().mkpath(target));
        }
        const QStringList before = Files();
        MessageBoxRecorder boxes;
#ifdef Q_OS_UNIX
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        // With SIGXFSZ ignored, a write past the size limit fails with an error the save can
        // report instead of ending the process.
        const auto previousSignal = std::signal(SIGXFSZ, SIG_IGN);
#endif
        SaveDialogAnswers answers([&](const TSaveFileRequest&) {
#ifdef Q_OS_UNIX
            if (c.fileTooLarge) {
                // Files may grow to 4 KiB: a disk that is full.
                const rlimit small{4096, limit.rlim_max};
                // Lowered inside the answer, so the limit applies only once the dialog has
                // returned and the writing starts; the hard limit is kept so the old soft limit
                // can be restored.
                setrlimit(RLIMIT_FSIZE, &small);
            }
#endif
            return TSaveFileAnswer{c.path, 0};
        });
        Choose(c.item);
#ifdef Q_OS_UNIX
        // Restored before any assertion, so a failing case cannot leave the small limit or the
        // ignored signal to later cases.
        setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, previousSignal);
#endif
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Не удалось сохранить файл «%1»: %2.")
                                           .arg(QDir::toNativeSeparators(c.path), c.reason));
        EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
        // An unchanged listing means the failed save left no partial or temporary file.
        EXPECT_EQ(Files(), before);
        if (c.fileTooLarge) {
            EXPECT_EQ(Contents(target).toStdString(), "прежний");
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
}

// The last item turns the hatching on and off, with its check mark, at any time; the copy and
// the saved picture show it.
TEST_F(ChartMenu, TheHatchingItemTurnsTheStrokesOnAndOffWithItsMark) {
    MessageBoxRecorder boxes;
    EXPECT_EQ(form->N6->Caption(), QStringLiteral("Штриховка слева по ходу ω"));
    EXPECT_TRUE(form->N6->isCheckable());
    EXPECT_FALSE(form->N6->Checked());
    EXPECT_FALSE(form->Chart->Hatching());
    // Before any calculation too.
    EXPECT_TRUE(Choose(form->N6));
    EXPECT_TRUE(form->N6->Checked());
    EXPECT_TRUE(form->Chart->Hatching());
    EXPECT_TRUE(Choose(form->N6));
    EXPECT_FALSE(form->N6->Checked());
    EXPECT_FALSE(form->Chart->Hatching());

    Calculate();
    const QImage plain = form->Chart->ToBitmap();
    const int plainGreen = CountColour(plain, qRgb(0, 128, 0));
    EXPECT_TRUE(Choose(form->N6));
    const QImage hatched = form->Chart->ToBitmap();
    // Hatching is drawn in the curve's green, so more than 100 extra green pixels show that the
    // strokes appeared.
    EXPECT_GT(CountColour(hatched, qRgb(0, 128, 0)), plainGreen + 100);
    SaveDialogAnswers answers([&](const TSaveFileRequest&) {
        return TSaveFileAnswer{dir.filePath(QStringLiteral("график.png")), 0};
    });
    EXPECT_TRUE(Choose(form->N4));
    EXPECT_EQ(QImage::fromData(Contents(dir.filePath(QStringLiteral("график.png"))))
                  .convertToFormat(hatched.format()),
              hatched);
    EXPECT_TRUE(Choose(form->N6));
    // Turning hatching off again must give back exactly the plain bitmap, pixel for pixel.
    EXPECT_EQ(form->Chart->ToBitmap(), plain);
    EXPECT_TRUE(boxes.boxes.empty());
}
