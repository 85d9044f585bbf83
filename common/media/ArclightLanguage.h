#pragma once

#include "common/text/String.h"

namespace common {

/// One language of the Arclight media service with the service's id for it.
class ArclightLanguage {
public:
    ArclightLanguage() = default;

    const String& getIsoCode() const noexcept { return mIsoCode; }
    void setIsoCode(const String& code) { mIsoCode = code; }
    const String& getName() const noexcept { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getLanguageId() const noexcept { return mLanguageId; }
    void setLanguageId(const String& id) { mLanguageId = id; }

private:
    String mIsoCode;
    String mName;
    String mLanguageId;
};

} // namespace common
