#pragma once

#include "platform/forms/TFormLoader.h"
#include "platform/forms/TFormReader.h"

class TComponentFactory;

// The one place that knows every component class of the platform: it builds forms from the
// descriptions stored as resources ":/forms/<CLASSNAME>.json", binding their handlers through
// the guard it was given, at the primary screen's logical resolution.
class TStandardFormLoader final : public TFormLoader {
public:
    explicit TStandardFormLoader(TFormReader::THandlerGuard guard);

    void Load(TForm& form, const TFormBindings& bindings, const QString& className) const override;

    // Every component class, by name.
    static const TComponentFactory& Components();

private:
    TFormReader::THandlerGuard guard_;
};
