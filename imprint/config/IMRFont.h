#pragma once

#include "common/text/String.h"

#include <optional>

namespace imprint {

/// A font the editor offers: the name shown in its list, the family drawn with, and an
/// optional font file (below the configuration's font folder) that the editor page loads.
class IMRFont {
public:
    IMRFont(common::String title, common::String fontFamily, std::optional<common::String> fileName = std::nullopt);

    const common::String& title() const { return mTitle; }
    const common::String& fontFamily() const { return mFontFamily; }
    const std::optional<common::String>& fileName() const { return mFileName; }

    friend bool operator==(const IMRFont&, const IMRFont&) = default;

private:
    common::String mTitle;
    common::String mFontFamily;
    std::optional<common::String> mFileName;
};

}  // namespace imprint
