#pragma once

#include "common/writingsystem/WritingSystems.h"

namespace common {

/// The writing systems an app offers as interface languages, with the choice of following
/// the device's language while the reader has chosen none.
class InterfaceLanguages : public WritingSystems {
public:
    InterfaceLanguages() = default;

    /// When on, the device's language becomes the interface language while the reader has
    /// not chosen one. On for a new list.
    bool isUseSystemLanguageAsDefault() const noexcept { return mUseSystemLanguageAsDefault; }
    void setUseSystemLanguageAsDefault(bool use) noexcept { mUseSystemLanguageAsDefault = use; }

private:
    bool mUseSystemLanguageAsDefault = true;
};

} // namespace common
