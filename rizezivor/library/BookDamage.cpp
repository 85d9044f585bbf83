/*
 * Collects damage findings over any number of texts and words them for the reader. countIn adds to
 * totals that grow until clear, and it has to see a text before withoutNul strips it, or the NUL
 * characters go uncounted. describe joins whatever was found in a fixed order: cut short,
 * unreadable, NUL.
 */
#include "rizezivor/library/BookDamage.h"

namespace rizezivor {

namespace {

constexpr char16_t kReplacement = u'\uFFFD';

/// "1 place", "2 places".
common::String counted(std::int64_t count, const char16_t* one, const char16_t* many) {
    return common::String::number(count) + u" " + (count == 1 ? one : many);
}

} // namespace

bool BookDamage::countIn(std::u16string_view text) {
    std::int64_t nul = 0;
    std::int64_t unreadable = 0;
    for (const char16_t unit : text) {
        nul += unit == u'\0';
        unreadable += unit == kReplacement;
    }
    mNul += nul;
    mUnreadable += unreadable;
    // Answers for this text alone, not for the totals: a text without NUL gives false even when
    // mNul is already 3.
    return nul > 0;
}

std::u16string BookDamage::withoutNul(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (const char16_t unit : text) {
        if (unit != u'\0') kept.push_back(unit);
    }
    return kept;
}

void BookDamage::setCutShort(const common::String& how) {
    // An empty text leaves the field empty, so a later finding can still be stored.
    if (mCutShort.isEmpty()) mCutShort = how;
}

common::String BookDamage::describe() const {
    common::String text(u"");
    const auto add = [&text](const common::String& clause) {
        if (!text.isEmpty()) text += u"; ";
        text += clause;
    };
    if (!mCutShort.isEmpty()) add(mCutShort);
    if (mUnreadable > 0) {
        add(counted(mUnreadable, u"place in it is", u"places in it are") +
            u" not UTF-8 text (shown as \u201C\uFFFD\u201D)");
    }
    if (mNul > 0) add(counted(mNul, u"NUL character in it is", u"NUL characters in it are") + u" left out");
    return text;
}

void BookDamage::clear() {
    mUnreadable = 0;
    mNul = 0;
    mCutShort = u"";
}

} // namespace rizezivor
