/*
 * Holds the text settings of a collection or book as plain values with ready defaults, plus an
 * owned style list. The setters store what they are given without range checks, and the getters
 * return this record's own values even when the use-defaults flag is set. Choosing between a
 * book's record and its collection's is therefore the caller's task.
 */
#pragma once

#include "common/numbers/NumeralSystem.h"
#include "common/text/String.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/VerseNumberStyle.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace common {
// A forward declaration is enough for the unique_ptr member, provided the constructor and
// destructor are defined where Styles is complete.
class Styles;
} // namespace common

namespace rizezivor {

/// The text settings of one book collection or one book. A book's record with the
/// use-defaults flag defers to its collection's.
class StylesInfo {
public:
    static constexpr std::int32_t DEFAULT_TEXT_SIZE = 20;
    static constexpr std::int32_t DEFAULT_LINE_HEIGHT = 120;

    // The owned style list rules out copying, and the declared destructor suppresses the implicit
    // move, so pass records by reference or pointer.
    StylesInfo();
    ~StylesInfo();

    // Only a marker: setting it neither clears nor replaces the other fields.
    bool isUseDefaults() const noexcept { return mUseDefaults; }
    void setUseDefaults(bool useDefaults) noexcept { mUseDefaults = useDefaults; }
    const common::String& getTextFontFamily() const noexcept { return mTextFontFamily; }
    void setTextFontFamily(const common::String& family) { mTextFontFamily = family; }
    const std::optional<common::TextDirection>& getTextDirection() const noexcept { return mTextDirection; }
    void setTextDirection(std::optional<common::TextDirection> direction) noexcept { mTextDirection = direction; }
    // An unset direction compares unequal to RIGHT_TO_LEFT, so it yields false, just as
    // left-to-right does.
    bool isTextDirectionRTL() const noexcept { return mTextDirection == common::TextDirection::RIGHT_TO_LEFT; }
    std::int32_t getDefaultTextSize() const noexcept { return mDefaultTextSize; }
    void setDefaultTextSize(std::int32_t size) noexcept { mDefaultTextSize = size; }
    std::int32_t getDefaultLineHeight() const noexcept { return mDefaultLineHeight; }
    void setDefaultLineHeight(std::int32_t height) noexcept { mDefaultLineHeight = height; }
    const std::optional<common::NumeralSystem>& getNumeralSystem() const noexcept { return mNumeralSystem; }
    void setNumeralSystem(std::optional<common::NumeralSystem> system) noexcept { mNumeralSystem = system; }
    const std::optional<VerseNumberStyle>& getVerseNumberStyle() const noexcept { return mVerseNumberStyle; }
    void setVerseNumberStyle(std::optional<VerseNumberStyle> style) noexcept { mVerseNumberStyle = style; }
    const common::String& getLanguageCode() const noexcept { return mLanguageCode; }
    void setLanguageCode(const common::String& code) { mLanguageCode = code; }
    bool hasLanguageCode() const noexcept;
    const common::String& getKeyboardId() const noexcept { return mKeyboardId; }
    void setKeyboardId(const common::String& id) { mKeyboardId = id; }
    bool hasKeyboardId() const noexcept;
    /// Made empty when missing.
    common::Styles& getStyles();
    /// Whether the style list exists (it is made only by getStyles).
    bool hasStyles() const noexcept { return mStyles != nullptr; }

    /// The ASCII digits of the text written in the record's numeral system.
    common::String convertNumerals(const common::String& text) const;

private:
    bool mUseDefaults = false;
    common::String mTextFontFamily;
    // The optional settings start with a value, not empty; they become empty only when a setter is
    // passed an empty optional.
    std::optional<common::TextDirection> mTextDirection = common::TextDirection::LEFT_TO_RIGHT;
    std::int32_t mDefaultTextSize = DEFAULT_TEXT_SIZE;
    std::int32_t mDefaultLineHeight = DEFAULT_LINE_HEIGHT;
    std::optional<common::NumeralSystem> mNumeralSystem = common::NumeralSystem::DEFAULT;
    std::optional<VerseNumberStyle> mVerseNumberStyle = VerseNumberStyle::DEFAULT;
    common::String mLanguageCode{u""};
    common::String mKeyboardId{u""};
    // Reached through getStyles(), which is not const; a const record can only ask hasStyles().
    std::unique_ptr<common::Styles> mStyles;
};

} // namespace rizezivor
