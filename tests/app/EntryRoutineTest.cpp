/*
 * Runs RunEntryRoutine with forms that fail in different ways and records the message boxes it
 * shows instead of letting them appear. A failure while the main window is built shows exactly one
 * box with the application's title and returns 0, and it leaves the form pointer null. A failure
 * in the first show ends the program before the event loop runs, and a normal run returns 0 once
 * the main window is closed. TearDown destroys every form, so each test starts with none.
 */
#include "app/EntryRoutine.h"

#include "platform/application/TApplication.h"
#include "platform/chart/TChart.h"
#include "platform/forms/TForm.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"
#include "ui/MainCode.h"

#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A form whose description is missing.
class TUnstoredForm : public TForm {
public:
    explicit TUnstoredForm(const TFormLoader& loader) : TForm(loader) {
        // No description exists under this name, so construction fails; the box then reads
        // "Resource TUnstoredForm not found.".
        ReadForm(QStringLiteral("TUnstoredForm"));
    }
};

// A form whose constructor gives up silently; at start-up even that is shown.
class TAbortingForm : public TForm {
public:
    explicit TAbortingForm(const TFormLoader& loader) : TForm(loader) {
        // EAbort is the silent failure elsewhere, but the test expects a box for it here, with a
        // period added to its message.
        throw EAbort("Operation aborted");
    }
};

// A form that fails while it is first shown.
class TFailingShowForm : public TForm {
public:
    using TForm::TForm;

protected:
    // Throws from inside Qt's delivery of the first show event, not from the code that creates the
    // form.
    void showEvent(QShowEvent*) override { throw Exception("Cannot show"); }
};

class EntryRoutine : public ::testing::Test {
protected:
    // Forms from one test would otherwise still exist in the next.
    void TearDown() override { TApplication::Instance()->DestroyForms(); }

    TApplication& application = *TApplication::Instance();
    MessageBoxRecorder recorder;
};

} // namespace

TEST_F(EntryRoutine, FailureWhileTheWindowIsBuiltShowsOneBoxAndReturnsZero) {
    // A non-null value that is never dereferenced; seeing it null afterwards shows that the failed
    // CreateForm wrote null into the pointer, not that it was left alone.
    TUnstoredForm* unstored = reinterpret_cast<TUnstoredForm*>(1);
    EXPECT_EQ(RunEntryRoutine(application, [&] { application.CreateForm(unstored); }), 0);
    EXPECT_EQ(unstored, nullptr);
    EXPECT_EQ(application.MainWindow(), nullptr);

    TAbortingForm* aborting = reinterpret_cast<TAbortingForm*>(1);
    EXPECT_EQ(RunEntryRoutine(application, [&] { application.CreateForm(aborting); }), 0);
    EXPECT_EQ(aborting, nullptr);

    // One box per failed run, and no more.
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Resource TUnstoredForm not found."));
    EXPECT_EQ(recorder.boxes[0].title, application.Title());
    EXPECT_EQ(recorder.boxes[1].text, QStringLiteral("Operation aborted."));
}

TEST_F(EntryRoutine, FailureWhileTheWindowIsFirstShownEndsTheProgram) {
    TFailingShowForm* form = nullptr;
    bool loopRan = false;
    // This timer can fire only inside an event loop; loopRan staying false shows the loop never
    // started, and quit keeps the test from hanging if it did.
    QTimer::singleShot(0, [&] {
        loopRan = true;
        QApplication::quit();
    });
    EXPECT_EQ(RunEntryRoutine(application, [&] { application.CreateForm(form); }), 0);
    EXPECT_FALSE(loopRan);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Cannot show."));
    // Only the first show goes unguarded: every later event is guarded again.
    EXPECT_TRUE(application.Guard().Guarding());
    // The pending timer fires here, while loopRan and the test still exist, rather than in a later
    // test's loop.
    QTest::qWait(0); // the timer was meant for a loop that never ran
}

TEST_F(EntryRoutine, ShowsTheMainWindowAndReturnsZeroWhenItIsClosed) {
    bool shown = false;
    bool mainFormSetDuringConstruction = false;
    // Runs once the loop has started: it records whether the main window is visible, then closes
    // it, and that is expected to end the loop so RunEntryRoutine returns.
    QTimer::singleShot(0, [&] {
        shown = MainForm != nullptr && MainForm->isVisible();
        MainForm->close();
    });
    EXPECT_EQ(RunEntryRoutine(application,
                              [&] {
                                  application.CreateForm(MainForm);
                                  // CreateForm must assign MainForm already while the form is
                                  // constructed, not only after it returns.
                                  mainFormSetDuringConstruction = MainForm != nullptr;
                              }),
              0);
    EXPECT_TRUE(mainFormSetDuringConstruction);
    EXPECT_TRUE(shown);
    EXPECT_EQ(application.MainWindow(), MainForm);
    EXPECT_TRUE(recorder.boxes.empty());
    // TearDown destroys the form, so the global is cleared and nothing later sees a pointer to a
    // destroyed window.
    MainForm = nullptr;
}
