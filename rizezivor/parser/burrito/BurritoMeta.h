#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/burrito/BurritoText.h"

namespace rizezivor {

/// The meta block of a bundle's metadata: the document's version, the locale that localized
/// texts are resolved with (never blank, "en" at first) and the creation date as written.
class BurritoMeta {
public:
    const common::String& getVersion() const noexcept { return mVersion; }
    void setVersion(const common::String& version) { mVersion = burrito::orEmpty(version); }
    bool hasVersion() const { return common::StringUtils::isNotBlank(mVersion); }
    const common::String& getDefaultLocale() const noexcept { return mDefaultLocale; }
    /// A blank locale is ignored.
    void setDefaultLocale(const common::String& locale) {
        if (common::StringUtils::isNotBlank(locale)) mDefaultLocale = locale;
    }
    const common::String& getDateCreated() const noexcept { return mDateCreated; }
    void setDateCreated(const common::String& date) { mDateCreated = burrito::orEmpty(date); }

private:
    common::String mVersion{u""};
    common::String mDefaultLocale{u"en"};
    common::String mDateCreated{u""};
};

} // namespace rizezivor
