#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace rizezivor {

/// What reading a book's text found damaged, for the reader to be told while the rest is shown:
/// places that were not UTF-8 (each decoded as U+FFFD), NUL characters (taken out of the text)
/// and a text that stops short of its end (its file cut in the middle). Nothing for a sound text.
class BookDamage {
public:
    /// Counts the text's U+FFFD and NUL characters; true when it holds a NUL, which the caller
    /// then takes out (withoutNul) before the text goes anywhere.
    bool countIn(std::u16string_view text);
    /// The text without its NUL characters.
    static std::u16string withoutNul(std::u16string_view text);
    /// The text stops short, as the words say ("its text ends inside a footnote"); the first
    /// such finding is kept.
    void setCutShort(const common::String& how);

    bool isDamaged() const noexcept { return mUnreadable > 0 || mNul > 0 || !mCutShort.isEmpty(); }
    std::int64_t getUnreadableCharacters() const noexcept { return mUnreadable; }
    std::int64_t getNulCharacters() const noexcept { return mNul; }
    const common::String& getCutShort() const noexcept { return mCutShort; }
    /// What is wrong, in clauses for a reader's sentence ("its text ends inside a footnote; 2
    /// places in it are not UTF-8 text (shown as �)"); empty for a sound text.
    common::String describe() const;
    void clear();

private:
    std::int64_t mUnreadable = 0;
    std::int64_t mNul = 0;
    common::String mCutShort{u""};
};

} // namespace rizezivor
