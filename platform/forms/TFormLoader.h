#pragma once

#include <QString>

class TForm;
class TFormBindings;

// Builds a form from the description stored for its class. A form's constructor calls it;
// the form itself knows neither the reader nor the component classes.
class TFormLoader {
public:
    virtual ~TFormLoader() = default;

    // Components go to the form's fields and events to its handlers as `bindings` declare
    // them. Throws EResNotFound when no description is stored for the class, EReadError when
    // one of its settings cannot be read.
    virtual void Load(TForm& form, const TFormBindings& bindings,
                      const QString& className) const = 0;
};
