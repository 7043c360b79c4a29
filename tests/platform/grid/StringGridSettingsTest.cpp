/*
 * Checks how a TStringGrid takes its stored form settings through ReadProperty and a TReadContext.
 * FormContext scales stored pixels by 0.8 and resolves one key-press handler by name, throwing
 * EReadError for any other handler name. The tests apply one grid's settings in both key orders.
 * They also check that names the grid does not know return false and that each malformed value
 * throws EReadError.
 */
#include "platform/forms/TReadContext.h"
#include "platform/grid/TStringGrid.h"
#include "rtl/Exceptions.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// Stored pixels at 120 per inch onto a 96 dpi screen, with one key-press handler by name.
class FormContext : public TReadContext {
public:
    // Going from 120 to 96 dpi is a factor of 0.8, rounded to the nearest integer: 100 becomes 80,
    // 102 becomes 81.6 and then 82, and 23 becomes 18.4 and then 18.
    int Scale(int stored) const override { return static_cast<int>(std::lround(stored * 0.8)); }
    TNotifyEvent NotifyHandler(const QString& name) const override {
        throw EReadError(name.toStdString());
    }
    TKeyPressEvent KeyPressHandler(const QString& name) const override {
        if (name != QLatin1String("StringGrid1KeyPress")) {
            throw EReadError(name.toStdString());
        }
        // The handler swaps a typed '.' for ',' and leaves other keys alone, so the test can tell
        // it is this handler that the grid holds.
        return [](TObject*, char& key) {
            key = key == '.' ? ',' : key;
        };
    }
    TContextPopupEvent ContextPopupHandler(const QString& name) const override {
        throw EReadError(name.toStdString());
    }
};

// Text that does not parse gives a null document, whose object is empty.
QJsonObject Json(const char* text) {
    return QJsonDocument::fromJson(text).object();
}

const char* const kStringGrid1 = R"({
    "ColCount": 2, "RowCount": 8, "DefaultColWidth": 100, "ColWidths": [100, 102],
    "RowHeights": [24, 24, 23, 24, 24, 24, 24, 24],
    "Options": ["goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine",
                "goRangeSelect", "goEditing"],
    "ShowHint": false, "ParentShowHint": false, "OnKeyPress": "StringGrid1KeyPress"
})";

TEST(StringGridSettings, StoredSettingsApplyScaledInAnyOrder) {
    const QJsonObject settings = Json(kStringGrid1);
    // QJsonObject keys come sorted, so the reversed pass applies ColWidths before ColCount and
    // RowHeights before RowCount, while the first pass applies them after.
    const QStringList names = settings.keys();
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "reversed" : "in order");
        TStringGrid grid;
        FormContext context;
        for (qsizetype i = 0; i < names.size(); ++i) {
            const QString& name = names[reversed ? names.size() - 1 - i : i];
            EXPECT_TRUE(grid.ReadProperty(name, settings[name], context)) << name.toStdString();
        }
        EXPECT_EQ(grid.ColCount(), 2);
        EXPECT_EQ(grid.RowCount(), 8);
        // FixedCols, FixedRows, DefaultRowHeight, ScrollBars, Col and Row are not among the stored
        // settings, so these lines check what the stored settings leave them at; the current cell
        // is the first one past the fixed row and column.
        EXPECT_EQ(grid.FixedCols(), 1);
        EXPECT_EQ(grid.FixedRows(), 1);
        EXPECT_EQ(grid.DefaultColWidth(), 80);
        EXPECT_EQ(grid.ColWidth(0), 80);
        EXPECT_EQ(grid.ColWidth(1), 82);
        EXPECT_EQ(grid.RowHeight(1), 19);
        // Row 2 is the one stored as 23, which scales to 18.4 and rounds to 18.
        EXPECT_EQ(grid.RowHeight(2), 18);
        EXPECT_EQ(grid.DefaultRowHeight(), 24);
        EXPECT_EQ(grid.Options(), TGridOptions({goFixedVertLine, goFixedHorzLine, goVertLine,
                                                goHorzLine, goRangeSelect, goEditing}));
        EXPECT_EQ(grid.ScrollBars(), TScrollStyle::ssBoth);
        EXPECT_FALSE(grid.ShowHint());
        EXPECT_FALSE(grid.ParentShowHint());
        EXPECT_EQ(grid.Col(), 1);
        EXPECT_EQ(grid.Row(), 1);
        ASSERT_TRUE(grid.OnKeyPress());
        char key = '.';
        grid.OnKeyPress()(&grid, key);
        EXPECT_EQ(key, ',');
    }
}

TEST(StringGridSettings, OtherNamesAreLeftToTheCaller) {
    TStringGrid grid;
    FormContext context;
    // Plain ints and strings convert to QJsonValue here.
    EXPECT_FALSE(grid.ReadProperty("Left", 624, context));
    EXPECT_FALSE(grid.ReadProperty("TabOrder", 2, context));
    EXPECT_FALSE(grid.ReadProperty("Caption", "x", context));
}

TEST(StringGridSettings, UnreadableValuesAreReadErrors) {
    const struct {
        const char* Name;
        const char* Value; // a JSON array holding the value
    } cases[] = {
        {"ColCount", R"(["2"])"},
        {"ColCount", "[0]"},
        {"ColCount", "[2.5]"},
        {"RowCount", "[-3]"},
        {"FixedCols", "[5]"},
        {"FixedRows", "[-1]"},
        {"DefaultRowHeight", "[-24]"},
        {"ColWidths", "[100]"},
        {"ColWidths", R"([["a"]])"},
        {"RowHeights", "[[24, -1]]"},
        {"Options", R"(["goEditing"])"},
        {"Options", R"([["goEditing", "goBogus"]])"},
        {"Options", "[[1]]"},
        {"ScrollBars", R"(["ssSome"])"},
        {"ShowHint", "[1]"},
        {"OnKeyPress", R"(["Missing"])"},
        {"OnKeyPress", "[null]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Name) + " " + c.Value);
        TStringGrid grid;
        FormContext context;
        // JSON text must hold an array or object at the top, so each value is wrapped in a
        // one-element array and taken back out; this is also how a null value reaches ReadProperty
        // for OnKeyPress.
        const QJsonValue value = QJsonDocument::fromJson(c.Value).array().at(0);
        try {
            // Only EReadError is caught; any other exception leaves the loop and fails the test.
            grid.ReadProperty(c.Name, value, context);
            ADD_FAILURE() << "accepted";
        } catch (const EReadError& e) {
            // Every bad value reads alike; a missing handler is the context's own failure.
            if (c.Value != std::string(R"(["Missing"])")) {
                EXPECT_EQ(e.Message(), "Invalid property value");
            }
        }
    }
}

} // namespace
