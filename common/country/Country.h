#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// One country by its code, with its names by language ("default" for a name without one).
class Country {
public:
    Country() = default;

    const String& getIsoCode() const { return mIsoCode; }
    void setIsoCode(const String& code) { mIsoCode = code; }

    /// The default name, else the first name that is not blank, else "".
    String getName() const;
    /// Sets the default name.
    void setName(const String& name);

    /// The names, made empty on the first call when none are set.
    const std::shared_ptr<Translations>& getTranslations();
    void setTranslations(std::shared_ptr<Translations> names) { mTranslations = std::move(names); }

private:
    String mIsoCode;
    std::shared_ptr<Translations> mTranslations;
};

} // namespace common
