#pragma once

#include "common/text/String.h"
#include "rizezivor/config/FontChoiceType.h"

#include <memory>
#include <optional>

namespace rizezivor {

/// The fonts offered to the reader for a collection or a book, and the one chosen.
class FontChoice {
public:
    FontChoice() = default;

    const std::optional<FontChoiceType>& getType() const noexcept { return mType; }
    void setType(std::optional<FontChoiceType> type) noexcept { mType = type; }
    /// Made empty on first request.
    common::StringList& getFontFamilies();
    /// The families without making the list; an empty list when there is none.
    const common::StringList& getFontFamilies() const;
    const common::String& getFontChosen() const noexcept { return mFontChosen; }
    void setFontChosen(const common::String& fontChosen) { mFontChosen = fontChosen; }
    bool hasFontChosen() const noexcept;

private:
    std::optional<FontChoiceType> mType;
    std::unique_ptr<common::StringList> mFontFamilies;
    common::String mFontChosen;
};

} // namespace rizezivor
