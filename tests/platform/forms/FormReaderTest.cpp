/*
 * Reads JSON form descriptions into TTestForm through TFormReader and checks the result. It covers
 * sizes and fonts scaled from the stored 120 dots per inch, bound fields and events, focus by tab
 * order, and form settings. The failure tests check that each error gives the component, the
 * setting and a bare reason, and that broken documents and unknown resources are refused.
 * TTestForm registers its fields and handler by name in its constructor; Read then builds a reader
 * with every component class and the application's guard and feeds it the text. Description
 * assembles that text, with room for extra settings and components.
 */
#include "platform/application/TApplication.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TStaticText.h"
#include "platform/forms/EFormReadError.h"
#include "platform/forms/StoredFont.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TFormReader.h"
#include "rtl/Exceptions.h"
#include "support/MessageBoxRecorder.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

// The component pointers stay null until a read fills them through the names registered in the
// constructor. clicks counts every call to Button1Click, failing ones included.
class TTestForm : public TForm {
public:
    TStaticText* Caption1 = nullptr;
    TButton* Button1 = nullptr;
    TButton* Button2 = nullptr;
    TPopupMenu* Menu = nullptr;
    TMenuItem* Item = nullptr;
    int clicks = 0;

    TTestForm() : TForm(TApplication::Instance()->FormLoader()) {
        // Each registered name is one the description gives a component, such as "Button1".
        Field(QStringLiteral("Caption1"), Caption1);
        Field(QStringLiteral("Button1"), Button1);
        Field(QStringLiteral("Button2"), Button2);
        Field(QStringLiteral("Menu"), Menu);
        Field(QStringLiteral("Item"), Item);
        // Lets the description's OnClick value "Button1Click" name this method, while an unknown
        // name such as "Nowhere" is refused.
        Handler(QStringLiteral("Button1Click"), &TTestForm::Button1Click);
    }
    void Read(const QByteArray& text, double logicalDpi = 96.0) {
        // The class name passed here must match the description's class, so a document for
        // "TOther" is refused.
        Reader(logicalDpi).ReadText(QStringLiteral("TTestForm"), text);
    }
    // Every component class, and handlers under the application's guard.
    TFormReader Reader(double logicalDpi = 96.0) {
        return TFormReader(
            *this, Bindings(), TStandardFormLoader::Components(),
            [](const std::function<void()>& handler) {
                // Bound handlers run through the application's guard, so an exception from
                // Button1Click becomes a message box instead of escaping the click.
                return TApplication::Instance()->Guard().RunGuarded(handler);
            },
            logicalDpi);
    }
    void Button1Click(TObject*) {
        // The click is counted before the throw, so failing clicks count too.
        ++clicks;
        if (failing) {
            throw EConvertError("'x' is not a valid floating point value");
        }
    }
    bool failing = false;
};

// The form above with one setting of Button1 replaced by `button1Extra` (a JSON list entry).
QByteArray Description(const QByteArray& button1Extra = {}, const QByteArray& moreComponents = {}) {
    // button1Extra lands after Button1's OnClick entry and moreComponents after Menu, so each must
    // begin with a comma. Button2 is stored before Button1 although its TabOrder comes later, and
    // Caption1 names Button2 as its FocusControl ahead of Button2's own entry.
    return R"({ "class": "TTestForm", "name": "TestForm",
      "properties": [ ["Left", 100], ["Top", 50], ["Width", 500], ["Height", 300],
                      ["Caption", "Окно"], ["Font", {"Name": "MS Sans Serif", "Height": -13}] ],
      "components": [
        { "class": "TStaticText", "name": "Caption1",
          "properties": [ ["Left", 10], ["Top", 10], ["Width", 5], ["Height", 5],
                          ["Caption", "Подпись <b>1</b>"], ["TabOrder", 0],
                          ["Font", {"Name": "Arial", "Height": -13, "Style": ["fsItalic"]}],
                          ["ParentFont", false], ["FocusControl", "Button2"] ] },
        { "class": "TButton", "name": "Button2",
          "properties": [ ["Left", 120], ["Top", 200], ["Width", 100], ["Height", 25],
                          ["TabOrder", 2], ["Caption", "Второй"] ] },
        { "class": "TButton", "name": "Button1",
          "properties": [ ["Left", 10], ["Top", 200], ["Width", 100], ["Height", 25],
                          ["TabOrder", 1], ["Caption", "Первый"], ["OnClick", "Button1Click"])" +
           button1Extra + R"( ] },
        { "class": "TPopupMenu", "name": "Menu",
          "components": [ { "class": "TMenuItem", "name": "Item",
                            "properties": [ ["Caption", "Пункт"] ] } ] })" +
           moreComponents + R"(
      ] })";
}

} // namespace

TEST(FormReader, BuildsComponentsWithScaledSettingsBoundEventsAndTabOrder) {
    TTestForm form;
    form.Read(Description());

    ASSERT_NE(form.Button1, nullptr);
    ASSERT_NE(form.Item, nullptr);
    EXPECT_EQ(form.Name(), QStringLiteral("TestForm"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Окно"));
    // 120 stored pixels per inch onto 96 logical ones.
    EXPECT_EQ(form.OuterBounds(), QRect(80, 40, 400, 240));
    // At a factor of 0.8 the form's 100, 50, 500, 300 become 80, 40, 400, 240, and Button1's 10,
    // 200, 100, 25 become 8, 160, 80, 20.
    EXPECT_EQ(form.Button1->geometry(), QRect(8, 160, 80, 20));
    EXPECT_EQ(form.Button1->text(), QStringLiteral("Первый"));
    EXPECT_EQ(form.Button1->parentWidget(), &form);
    EXPECT_EQ(form.Item->text(), QStringLiteral("Пункт"));
    EXPECT_TRUE(form.Menu->actions().contains(form.Item));

    // The caption sizes itself to its text and shows markup as it stands.
    EXPECT_EQ(form.Caption1->text(), QStringLiteral("Подпись <b>1</b>"));
    // The stored 5 by 5 is overridden, and the text alone needs more than 50 pixels.
    EXPECT_EQ(form.Caption1->size(), form.Caption1->sizeHint());
    EXPECT_GT(form.Caption1->width(), 50);
    EXPECT_TRUE(form.Caption1->font().italic());
    EXPECT_EQ(form.Caption1->font().families().value(0), QStringLiteral("Arial"));
    // Height -13 means 13 pixels at the stored 120 dots per inch, which is 13 * 72 / 120 = 7.8
    // points.
    EXPECT_DOUBLE_EQ(form.Caption1->font().pointSizeF(), 13 * 72.0 / 120);
    // Button1 stores no Font and takes the form's, which is not italic and is also 7.8 points.
    EXPECT_FALSE(form.Button1->font().italic());
    // A caption labels the control it names, even one stored after it.
    EXPECT_EQ(form.Caption1->FocusControl(), form.Button2);
    EXPECT_DOUBLE_EQ(form.Button1->font().pointSizeF(), 13 * 72.0 / 120);

    form.show();
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    EXPECT_EQ(form.clicks, 1);

    // A failing handler is shown and the button goes on working.
    MessageBoxRecorder recorder;
    // Boxes are recorded only from here on, so the two failing clicks give exactly two.
    form.failing = true;
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    QTest::mouseClick(form.Button1, Qt::LeftButton);
    // One earlier click plus two failing ones makes 3, so the handler still ran after the first
    // throw.
    EXPECT_EQ(form.clicks, 3);
    ASSERT_EQ(recorder.boxes.size(), 2u);
    EXPECT_EQ(recorder.boxes[1].text, QStringLiteral("'x' is not a valid floating point value."));

    // The focus starts on the first control in the stored tab order, not in the order of
    // creation; the caption takes none.
    EXPECT_EQ(form.focusWidget(), form.Button1);
    // Caption1 has TabOrder 0 yet takes no focus, which leaves Button1 with TabOrder 1 first.
    EXPECT_EQ(form.Caption1->focusPolicy(), Qt::NoFocus);
}

TEST(FormReader, ScalesByTheScreensLogicalResolution) {
    // 144 logical dots per inch (150 %) against the stored 120: everything grows by 1.2.
    TTestForm form;
    // At a factor of 1.2 the form's 100, 50, 500, 300 become 120, 60, 600, 360, and Button1's 10,
    // 200, 100, 25 become 12, 240, 120, 30.
    form.Read(Description(), 144.0);
    EXPECT_EQ(form.OuterBounds(), QRect(120, 60, 600, 360));
    EXPECT_EQ(form.Button1->geometry(), QRect(12, 240, 120, 30));
    // Point sizes already follow the screen's resolution.
    EXPECT_DOUBLE_EQ(form.Button1->font().pointSizeF(), 13 * 72.0 / 120);
}

TEST(FormReader, StoredFacesStandForMetricallyCompatibleOnes) {
    EXPECT_EQ(FontFamiliesFor(QStringLiteral("Arial")),
              (QStringList{"Arial", "Liberation Sans", "Arimo", "DejaVu Sans"}));
    EXPECT_EQ(FontFamiliesFor(QStringLiteral("MS Sans Serif")).mid(0, 4),
              (QStringList{"MS Sans Serif", "Microsoft Sans Serif", "Arial", "Liberation Sans"}));
    EXPECT_EQ(FontFamiliesFor(QStringLiteral("Courier")), (QStringList{"Courier", "DejaVu Sans"}));
}

TEST(FormReader, ReportsEveryReadingFailureWithComponentPropertyAndReason) {
    struct Case {
        QByteArray extra;
        QByteArray components;
        const char* component;
        const char* setting;
        const char* message;
    };
    // Messages read "Error reading <component>[.<setting>]: <reason>". The setting is empty when
    // the failure concerns the component itself, as for an unknown class, a duplicate name or a
    // menu item outside a menu. Left refuses text and 1.5 alike, and Font refuses an unknown style
    // or key. A name like %s%n%p comes back verbatim. In the last case Menu2 reads fine and the
    // number given as x's Caption is blamed on x.
    const Case cases[] = {
        {R"(, ["Foo", 1])",
         {},
         "Button1",
         "Foo",
         "Error reading Button1.Foo: Property Foo does not exist"},
        {R"(, ["Left", "abc"])",
         {},
         "Button1",
         "Left",
         "Error reading Button1.Left: Invalid property value"},
        {R"(, ["Left", 1.5])",
         {},
         "Button1",
         "Left",
         "Error reading Button1.Left: Invalid property value"},
        {R"(, ["OnClick", "Nowhere"])",
         {},
         "Button1",
         "OnClick",
         "Error reading Button1.OnClick: Обработчик Nowhere не найден"},
        {R"(, ["Font", {"Style": ["fsWide"]}])",
         {},
         "Button1",
         "Font",
         "Error reading Button1.Font: Invalid property value"},
        {R"(, ["Font", {"Heigth": -13}])",
         {},
         "Button1",
         "Font",
         "Error reading Button1.Font: Invalid property value"},
        {R"(, ["%s%n%p", 1])",
         {},
         "Button1",
         "%s%n%p",
         "Error reading Button1.%s%n%p: Property %s%n%p does not exist"},
        // Settings of the form's own kind that a control does not have.
        {R"(, ["BorderStyle", "bsSizeable"])",
         {},
         "Button1",
         "BorderStyle",
         "Error reading Button1.BorderStyle: Property BorderStyle does not exist"},
        {{},
         R"(, { "class": "TStaticText", "name": "Label2",
              "properties": [["FocusControl", "Nobody"]] })",
         "Label2",
         "FocusControl",
         "Error reading Label2.FocusControl: Component Nobody not found"},
        {{},
         R"(, { "class": "TStaticText", "name": "Label2",
              "properties": [["FocusControl", "Item"]] })",
         "Label2",
         "FocusControl",
         "Error reading Label2.FocusControl: Invalid property value"},
        {{},
         R"(, { "class": "TGauge", "name": "Gauge1" })",
         "Gauge1",
         "",
         "Error reading Gauge1: Class TGauge not found"},
        {{},
         R"(, { "class": "TMenuItem", "name": "Loose" })",
         "Loose",
         "",
         "Error reading Loose: Пункт меню должен лежать в меню"},
        {{},
         R"(, { "class": "TButton", "name": "Button1" })",
         "Button1",
         "",
         "Error reading Button1: A component named Button1 already exists"},
        {{},
         R"(, { "class": "TButton", "name": "Menu2" }, { "class": "TButton", "name": "x",
              "properties": [["Caption", 5]] })",
         "x",
         "Caption",
         "Error reading x.Caption: Invalid property value"},
    };
    for (const Case& c : cases) {
        TTestForm form;
        try {
            form.Read(Description(c.extra, c.components));
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const EFormReadError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.Component(), QString::fromUtf8(c.component)) << c.message;
            EXPECT_EQ(e.Setting(), QString::fromUtf8(c.setting)) << c.message;
            // The reason alone: the place is in the fields, and only once in the message.
            EXPECT_TRUE(
                QString::fromStdString(e.Message()).endsWith(QStringLiteral(": ") + e.Reason()));
            EXPECT_FALSE(e.Reason().contains(QStringLiteral("Error reading ") + e.Component()))
                << c.message;
        }
    }
}

TEST(FormReader, FormSettingsApplyAndRefuseWhatTheWindowCannotBe) {
    TTestForm form;
    form.Read(Description().replace(R"(["Caption", "Окно"])",
                                    R"(["Caption", "Окно"], ["Position", "poDesigned"],
                                       ["BorderStyle", "bsSizeable"], ["Color", "clWhite"],
                                       ["BorderIcons", ["biSystemMenu", "biMinimize"]],
                                       ["TextHeight", 16], ["PixelsPerInch", 120])"));
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    for (const char* setting : {R"(["Position", "poScreenCenter"])", R"(["BorderStyle", 1])",
                                R"(["BorderIcons", ["biHelp"]])", R"(["TextHeight", "16"])"}) {
        TTestForm refusing;
        try {
            refusing.Read(Description().replace(R"(["Caption", "Окно"])", setting));
            ADD_FAILURE() << "accepted " << setting;
        } catch (const EFormReadError& e) {
            // Refusals of form settings name the form, TestForm, not its class.
            EXPECT_EQ(e.Component(), QStringLiteral("TestForm")) << setting;
            EXPECT_EQ(e.Reason(), QStringLiteral("Invalid property value")) << setting;
        }
    }
}

TEST(FormReader, RefusesBrokenDocumentsAndMissingFields) {
    struct Case {
        QByteArray text;
        const char* messageStart;
    };
    // Until the name is read, messages name the class passed to ReadText, and after that they name
    // TestForm. Only the start is compared, leaving the rest of the message free. A stored
    // PixelsPerInch of 0 is refused under TestForm.PixelsPerInch.
    const Case cases[] = {
        {"{ not json", "Error reading TTestForm: "},
        {"[]", "Error reading TTestForm: Описание формы не является объектом JSON"},
        {R"({"class": "TOther", "name": "X"})",
         "Error reading TTestForm: Описание относится к другому классу"},
        {R"({"class": "TTestForm", "name": "TestForm"})", "Error reading TestForm: Компонент "},
        {R"({"class": "TTestForm", "name": "TestForm", "properties": {"Left": 1}})",
         "Error reading TestForm: Свойства должны быть списком пар"},
        {R"({"class": "TTestForm", "name": "TestForm", "properties": [["PixelsPerInch", 0]]})",
         "Error reading TestForm.PixelsPerInch: Invalid property value"},
    };
    for (const Case& c : cases) {
        TTestForm form;
        try {
            form.Read(c.text);
            ADD_FAILURE() << "no failure for " << c.text.constData();
        } catch (const EReadError& e) {
            // rfind from position 0 returns 0 only when the message starts with the prefix.
            EXPECT_EQ(e.Message().rfind(c.messageStart, 0), 0u) << e.Message();
        }
    }
}

TEST(FormReader, MissingResourceNamesTheClass) {
    TTestForm form;
    try {
        // ReadResource looks the description up by class name, and an unknown name throws
        // EResNotFound naming it.
        form.Reader().ReadResource(QStringLiteral("TNoSuchForm"));
        ADD_FAILURE() << "no failure";
    } catch (const EResNotFound& e) {
        EXPECT_EQ(e.Message(), "Resource TNoSuchForm not found");
    }
}
