/*
 * Tests the application object: its title, form creation, the Russian translation of Qt's own
 * texts, and the guard that turns an exception leaving an event handler into a message box while
 * the event loop carries on. ThrowingObject runs a chosen action while it handles a user event,
 * delivered either directly or through the event queue. MessageBoxRecorder collects the boxes that
 * would be shown, and SetMessageBoxFunction swaps the function that shows them. Every test shares
 * the one TApplication instance, so a test that changes it undoes the change: forms are destroyed,
 * Probe is reset and the previous box function is put back.
 */
#include "platform/application/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/system/DisplayText.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"

#include <QMenu>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// An object whose handling of one event runs the given action, as an event handler of the
// program would. A plain event, so that nothing of the toolkit's own is unwound with it.
class ThrowingObject : public QObject {
public:
    // Run for each user event. It must be set before Deliver, since calling an empty std::function
    // throws std::bad_function_call.
    std::function<void()> onEvent;

    // sendEvent dispatches at once, so whatever the guard does with a failure has already happened
    // when Deliver returns, and the recorder can be checked on the next line.
    void Deliver() {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(this, &event);
    }

protected:
    // Accepts the user event after running the action; any other event type goes to QObject's
    // default handling.
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            onEvent();
            return true;
        }
        return QObject::event(event);
    }
};

// An abort class of the test's own, so the cases can show that the silent treatment covers classes
// derived from EAbort as well as EAbort itself.
class EMyAbort : public EAbort {
public:
    using EAbort::EAbort;
};

} // namespace

TEST(Application, TitleComesFromTheExecutable) {
    // The test program is platform_tests: no dot to cut at, nothing to lower.
    EXPECT_EQ(TApplication::Instance()->Title(), QStringLiteral("platform_tests"));
}

namespace {

// A form whose constructor looks at the reference it is being created into.
class TProbeForm;
// A global rather than a local, so the form's constructor can read the same reference that
// CreateForm is filling in. The test resets it to null afterwards.
TProbeForm* Probe = nullptr;

class TProbeForm : public TForm {
public:
    // Copies Probe as it stands during construction. It equals the new form only if CreateForm
    // stored the pointer before calling the constructor.
    explicit TProbeForm(const TFormLoader& loader) : TForm(loader), seenAtConstruction(Probe) {}
    TProbeForm* seenAtConstruction;
};

} // namespace

TEST(Application, CreateFormSetsTheReferenceBeforeTheConstructorRuns) {
    TApplication& application = *TApplication::Instance();
    application.CreateForm(Probe);
    ASSERT_NE(Probe, nullptr);
    EXPECT_EQ(Probe->seenAtConstruction, Probe);
    EXPECT_EQ(application.MainWindow(), Probe);
    // Without this the form would stay the main window for the tests that follow.
    application.DestroyForms();
    Probe = nullptr;
}

TEST(Application, QtsOwnTextsAreRussian) {
    // The line editor's standard menu and the standard buttons, whatever the system language.
    EXPECT_EQ(QCoreApplication::translate("QLineEdit", "&Paste"), QStringLiteral("В&ставить"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

// Each case gives the action, the number of boxes expected, and the box's title and text. A full
// stop is added only after some endings, so "(3)" keeps its bracket last. Format-like text is
// shown literally, an empty message gives an empty text, and aborts show nothing.
TEST(Application, GuardShowsWhatLeavesAHandlerAndTheLoopGoesOn) {
    struct Case {
        std::function<void()> raise;
        int boxes;
        QString title;
        QString text;
    };
    const QString title = TApplication::Instance()->Title();
    const Case cases[] = {
        {[] { throw EConvertError("'abc' is not a valid floating point value"); }, 1, title,
         QStringLiteral("'abc' is not a valid floating point value.")},
        {[] { throw Exception("List index out of bounds (3)"); }, 1, title,
         QStringLiteral("List index out of bounds (3)")},
        {[] { throw Exception("%s%n%p"); }, 1, title, QStringLiteral("%s%n%p.")},
        {[] { throw Exception(""); }, 1, title, QString()},
        {[] { throw EAbort("silent"); }, 0, {}, {}},
        {[] { throw EMyAbort("silent too"); }, 0, {}, {}},
    };
    for (const Case& c : cases) {
        MessageBoxRecorder recorder;
        ThrowingObject object;
        object.onEvent = c.raise;
        object.Deliver();
        // ASSERT ends the loop at the first wrong count, and the expected text identifies the
        // case.
        ASSERT_EQ(int(recorder.boxes.size()), c.boxes) << c.text.toStdString();
        if (c.boxes == 1) {
            EXPECT_EQ(recorder.boxes[0].title, c.title);
            EXPECT_EQ(recorder.boxes[0].text, c.text);
            EXPECT_EQ(recorder.boxes[0].icon, QMessageBox::Critical);
        }
        // Each failure gets its own box: a second one, through the event queue this time, is
        // not merged into the first.
        QCoreApplication::postEvent(&object, new QEvent(QEvent::User));
        // processEvents delivers the posted event, which postEvent took ownership of, so the
        // action throws a second time. The count doubles: 1 becomes 2, and 0 stays 0 for the
        // aborts.
        QCoreApplication::processEvents();
        EXPECT_EQ(int(recorder.boxes.size()), 2 * c.boxes);
    }
}

// Exceptions outside the Exception hierarchy, here std::runtime_error and a plain int, get the
// generic box, which is owned by no window.
TEST(Application, ObjectOutsideTheFamilyGetsTheApplicationErrorBox) {
    MessageBoxRecorder recorder;
    ThrowingObject object;
    object.onEvent = [] {
        throw std::runtime_error("not one of ours");
    };
    object.Deliver();
    object.onEvent = [] {
        throw 42;
    };
    object.Deliver();

    ASSERT_EQ(recorder.boxes.size(), 2u);
    // Matches the whole text, including its closing newline. The first capture is the class name,
    // and the address is eight uppercase hex digits.
    const QRegularExpression form(
        QStringLiteral("^Exception (.+) in module platform_tests at [0-9A-F]{8}\\.\n$"));
    for (const auto& [box, className] :
         {std::pair{recorder.boxes[0], QStringLiteral("std::runtime_error")},
          std::pair{recorder.boxes[1], QStringLiteral("int")}}) {
        EXPECT_EQ(box.title, QStringLiteral("Application Error"));
        EXPECT_EQ(box.owner, nullptr);
        const QRegularExpressionMatch match = form.match(box.text);
        ASSERT_TRUE(match.hasMatch()) << box.text.toStdString();
        EXPECT_EQ(match.captured(1), className);
    }
}

// RunGuarded returns false when the action threw, after the box is shown, and true when the action
// completes. Statements after the throw never run.
TEST(Application, RunGuardedEndsTheHandlerWhereItFails) {
    MessageBoxRecorder recorder;
    bool after = false;
    EXPECT_FALSE(TApplication::Instance()->Guard().RunGuarded([&] {
        throw EOverflow("Floating point overflow");
        after = true;
    }));
    EXPECT_FALSE(after);
    EXPECT_TRUE(TApplication::Instance()->Guard().RunGuarded([] {}));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].text, QStringLiteral("Floating point overflow."));
}

TEST(Application, FailureEndsMouseCaptureAndOpenPopupsBeforeTheBox) {
    QWidget grabber;
    grabber.show();
    grabber.grabMouse();
    QMenu popup;
    popup.addAction(QStringLiteral("item"));
    popup.popup(QPoint(10, 10));
    ASSERT_EQ(QApplication::activePopupWidget(), &popup);

    QWidget* grabberAtBox = &grabber;
    QWidget* popupAtBox = &popup;
    MessageBoxRecorder recorder;
    // Records the mouse grabber and the active popup at the moment a box would be shown. Both
    // start as the real widgets, so the null checks also fail if this function is never called.
    SetMessageBoxFunction([&](const TMessageBoxRequest&) {
        grabberAtBox = QWidget::mouseGrabber();
        popupAtBox = QApplication::activePopupWidget();
    });
    TApplication::Instance()->Guard().HandleFailure(std::make_exception_ptr(Exception("boom")));
    EXPECT_EQ(grabberAtBox, nullptr);
    EXPECT_EQ(popupAtBox, nullptr);
    EXPECT_FALSE(popup.isVisible());
}

// The box's owner is whichever window is active when ShowFailure runs.
TEST(Application, ShowFailureIsOwnedByTheActiveWindow) {
    MessageBoxRecorder recorder;
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    TApplication::Instance()->FailureDisplay().ShowFailure(Exception("x"));
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].owner, QApplication::activeWindow());
}

// The timer fires inside the real box's modal loop. It reads the box's properties, then presses
// Return to close it, which lets ShowFailure return.
TEST(Application, RealBoxShowsPlainShortenedTextModallyWithOneOkButton) {
    QWidget window;
    window.show();
    QString shownText;
    QString shownTitle;
    Qt::TextFormat format = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    int buttons = 0;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool windowBlocked = false;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        shownTitle = box->windowTitle();
        format = box->textFormat();
        modality = box->windowModality();
        buttons = int(box->buttons().size());
        icon = box->icon();
        windowBlocked = window.testAttribute(Qt::WA_WState_Visible) &&
                        QApplication::activeModalWidget() != &window;
        QTest::keyClick(box, Qt::Key_Return);
    });
    // Megabytes of markup: shown as it stands, cut to what fits.
    std::string message;
    // 100 000 copies of nine characters, 900 000 in all. As plain text the tags stay literal, and
    // the text is cut to at most MaxDisplayLength characters plus the ellipsis U+2026.
    for (int i = 0; i < 100000; ++i) {
        message += "<b>1</b> ";
    }
    // An empty function brings back the real box. The previous function, the recorder's here, is
    // restored straight afterwards.
    const TMessageBoxFunction previous = SetMessageBoxFunction({});
    TApplication::Instance()->FailureDisplay().ShowFailure(Exception(message));
    SetMessageBoxFunction(previous);

    EXPECT_TRUE(shownText.startsWith(QStringLiteral("<b>1</b> <b>1</b>")));
    EXPECT_TRUE(shownText.contains(QChar(0x2026)));
    EXPECT_LE(shownText.size(), MaxDisplayLength + 1);
    EXPECT_EQ(shownTitle, TApplication::Instance()->Title());
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(modality, Qt::ApplicationModal);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(windowBlocked);
}
