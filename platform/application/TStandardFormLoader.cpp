/*
 * Builds forms from their stored descriptions. One shared component factory maps each stored class
 * name to a creator. Load hands that factory, the bindings, the handler guard and the primary
 * screen's logical DPI to a TFormReader, which reads the form's resource. Controls are created as
 * children of their parent widget, while series, popup menus and menu items follow their own
 * placement rules.
 */
#include "platform/application/TStandardFormLoader.h"

#include "platform/chart/TChart.h"
#include "platform/chart/TPointSeries.h"
#include "platform/controls/TButton.h"
#include "platform/controls/TMenuItem.h"
#include "platform/controls/TPopupMenu.h"
#include "platform/controls/TStaticText.h"
#include "platform/forms/TComponentFactory.h"
#include "platform/forms/TForm.h"
#include "platform/grid/TStringGrid.h"
#include "rtl/Exceptions.h"

#include <QGuiApplication>
#include <QScreen>
#include <utility>

namespace {

// Controls live in the widget they are nested in, which is the form for this program.
QWidget& ParentWidget(TComponent& parent) {
    auto* widget = dynamic_cast<QWidget*>(&parent);
    // A parent that is no QWidget cannot hold a control, so the load stops here with EReadError.
    if (widget == nullptr) {
        throw EReadError("Элемент управления должен лежать на форме или другом элементе");
    }
    return *widget;
}

template <class TControl> TComponentFactory::TCreator ControlCreator() {
    return [](TForm&, TComponent& parent) -> TComponent* {
        return new TControl(&ParentWidget(parent));
    };
}

TComponentFactory MakeComponents() {
    TComponentFactory factory;
    factory.Register(QStringLiteral("TStaticText"), ControlCreator<TStaticText>());
    factory.Register(QStringLiteral("TButton"), ControlCreator<TButton>());
    factory.Register(QStringLiteral("TStringGrid"), ControlCreator<TStringGrid>());
    factory.Register(QStringLiteral("TChart"), ControlCreator<TChart>());
    factory.Register(QStringLiteral("TPointSeries"), [](TForm&, TComponent& parent) -> TComponent* {
        auto* chart = dynamic_cast<TChart*>(&parent);
        if (chart == nullptr) {
            throw EReadError("Серия должна лежать в диаграмме");
        }
        // The chart creates the series itself through AddSeries. Any parent other than a chart is
        // refused.
        return &chart->AddSeries();
    });
    factory.Register(QStringLiteral("TPopupMenu"), [](TForm& form, TComponent&) -> TComponent* {
        // A popup menu belongs to the form wherever it is stored.
        return new TPopupMenu(&form);
    });
    factory.Register(QStringLiteral("TMenuItem"), [](TForm&, TComponent& parent) -> TComponent* {
        auto* menu = dynamic_cast<TPopupMenu*>(&parent);
        if (menu == nullptr) {
            throw EReadError("Пункт меню должен лежать в меню");
        }
        // The item gets the menu at construction and is then added to the menu's items, in the
        // order the description lists them.
        auto* item = new TMenuItem(menu);
        menu->AddItem(item);
        return item;
    });
    return factory;
}

} // namespace

TStandardFormLoader::TStandardFormLoader(TFormReader::THandlerGuard guard)
    : guard_(std::move(guard)) {}

const TComponentFactory& TStandardFormLoader::Components() {
    // Built once, on first use, and shared by every loader; a function-local static is initialised
    // only once, even across threads.
    static const TComponentFactory components = MakeComponents();
    return components;
}

void TStandardFormLoader::Load(TForm& form, const TFormBindings& bindings,
                               const QString& className) const {
    // Without a primary screen, 96 logical dots per inch are assumed.
    const QScreen* screen = QGuiApplication::primaryScreen();
    TFormReader(form, bindings, Components(), guard_,
                screen != nullptr ? screen->logicalDotsPerInch() : 96.0)
        .ReadResource(className);
}
