#include "rizezivor/writer/display/PhraseCutter.h"

#include "common/text/StringUtils.h"
#include "common/xml/XmlUtils.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/writer/DisplayWriterInfo.h"
#include "rizezivor/writer/display/PageText.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;

namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kEtnahta = u'\u0591';
constexpr std::u16string_view kSpanEnd = u"</span>";

bool isLetter(char16_t ch) { return u_isalpha(ch) != 0; }
bool isNumberDigit(char16_t ch) { return u_isdigit(ch) != 0; }
bool isAlphabetic(char16_t ch) { return u_hasBinaryProperty(ch, UCHAR_ALPHABETIC) != 0; }
bool isMark(char16_t ch) { return (U_GET_GC_MASK(ch) & U_GC_M_MASK) != 0; }

bool contains(const String& set, char16_t ch) { return !set.isNull() && set.contains(ch); }

} // namespace

bool PhraseChars::isPhraseEnd(char16_t ch, const String& extra) const {
    if (phraseEnd.isNull()) return false;
    return phraseEnd.contains(ch) || (common::StringUtils::isNotBlank(extra) && extra.contains(ch));
}

/// The state of one cut: the text, the output, the position and what is open.
struct PhraseCutter::Pass {
    const String& content;
    const String& verse;
    const String& extraEnds;
    DisplayWriterInfo& info;
    std::int32_t n;
    String out;
    std::int32_t i = 0;
    std::int32_t position = -1;
    const PhraseTimeline::Mark* next = nullptr;
    std::int32_t wordCount = 0;
    bool inWord = false;
    bool inTag = false;
    /// The last opening span tag not yet closed; "" when none.
    String openSpan{u""};
    /// Last position of the character entity the cut is in; -1 outside entities.
    std::int32_t entityEnd = -1;

    char16_t at(std::int32_t index) const { return index >= 0 && index < n ? content[index] : u'\0'; }
};

PhraseCutter::PhraseCutter(const PhraseChars& chars, const PhraseTimeline& timeline, const common::Regex& xmlTagPattern,
                           SectionStarter startSection)
    : mChars(chars), mTimeline(timeline), mXmlTagPattern(xmlTagPattern), mStartSection(std::move(startSection)) {}

bool PhraseCutter::isCharInWord(const String& text, std::int32_t position, const String& wordMedial,
                                const String& numberMedial) {
    const std::int32_t n = text.length();
    if (position < 0 || position >= n) return false;
    const char16_t ch = text[position];
    if (isLetter(ch) || isNumberDigit(ch) || isMark(ch)) return true;
    if (position == 0 || position == n - 1) return false;
    const char16_t before = text[position - 1];
    const char16_t after = text[position + 1];
    if (contains(wordMedial, ch) && isLetter(before) && isLetter(after)) return true;
    return contains(numberMedial, ch) && isNumberDigit(before) && isNumberDigit(after);
}

bool PhraseCutter::isValidTag(const String& tag) const {
    return mXmlTagPattern.isValid() && !tag.isEmpty() && mXmlTagPattern.matches(tag);
}

String PhraseCutter::cut(const String& content, const String& verse, const String& extraEnds, DisplayWriterInfo& info) {
    Pass pass{content, verse, extraEnds, info, content.length(), String(u"")};
    pass.out.reserve(content.size() + 64);
    pass.position = mTimeline.getTimingIndex(verse, info.getCurrentPhraseTimingChar(), info.getTimingIndexToSearchFrom());
    info.setTimingIndexToSearchFrom(pass.position);
    pass.next = mTimeline.getNextTiming(pass.position);

    for (pass.i = 0; pass.i < pass.n; ++pass.i) {
        const char16_t ch = content[pass.i];
        pass.out += ch;
        const bool sameVerse = pass.next && pass.next->verse.view() == verse.view();
        if (ch == u'&' && !pass.inTag && pass.i > pass.entityEnd) {
            pass.entityEnd = PageText::characterEntityEnd(content, pass.i);
        }
        if (ch == u'<' && !pass.inTag) {
            readTag(pass);
        } else if (ch == u'>' && pass.inTag) {
            pass.inTag = false;
        } else if (!pass.inTag && pass.i == 0) {
            if (isCharInWord(content, 0, mChars.wordMedial, mChars.numberMedial)) {
                pass.wordCount = 1;
                pass.inWord = true;
            }
        } else if (!pass.inTag && pass.i > 0 && pass.i < pass.n - 4 && sameVerse) {
            testBreak(pass);
        }
    }
    return pass.out;
}

void PhraseCutter::readTag(Pass& pass) const {
    const char16_t following = pass.at(pass.i + 1);
    if (pass.i >= pass.n - 1 || !(isLetter(following) || following == u'/')) return;
    const String tag = common::XmlUtils::readXmlTag(pass.content, pass.i);
    pass.inTag = isValidTag(tag);
    if (!pass.inTag) return;
    if (tag.startsWith(u"<span")) {
        pass.openSpan = tag;
    } else if (tag.startsWith(kSpanEnd)) {
        pass.openSpan = String(u"");
    }
}

bool PhraseCutter::isPhraseEndWithdrawn(const Pass& pass) const {
    const char16_t ch = pass.content[pass.i];
    const char16_t c1 = pass.at(pass.i + 1);
    // Inside numbers: "3:16", "1, 2".
    if (contains(mChars.numberMedial, ch) && isNumberDigit(pass.at(pass.i - 1)) &&
        (isNumberDigit(c1) || (c1 == kBlank && isNumberDigit(pass.at(pass.i + 2))))) {
        return true;
    }
    if ((ch == u'!' || ch == u'?') && isLetter(c1)) return true;
    // The closing ";" of any character entity, whatever form the writer's no-break space has.
    return pass.i == pass.entityEnd;
}

void PhraseCutter::testBreak(Pass& pass) {
    const char16_t ch = pass.content[pass.i];
    // Nothing inside an entity is tested: its letters are neither phrase ends nor words.
    if (pass.i < pass.entityEnd) return;

    bool phraseEnd = pass.next->hasPhraseIndex() && mChars.isPhraseEnd(ch, pass.extraEnds);
    if (phraseEnd && isPhraseEndWithdrawn(pass)) phraseEnd = false;
    if (phraseEnd) pass.wordCount = 0;

    bool wordEnd = false;
    if (!phraseEnd && pass.next->hasWordIndex()) {
        if (isCharInWord(pass.content, pass.i + 1, mChars.wordMedial, mChars.numberMedial)) {
            if (!pass.inWord) {
                ++pass.wordCount;
                pass.inWord = true;
            }
        } else if (pass.inWord) {
            pass.inWord = false;
            wordEnd = pass.wordCount == pass.next->wordIndex - 1;
        }
    }
    if (!phraseEnd && !wordEnd) return;

    if (ch == kBlank && phraseEnd) {
        // A blank configured as phrase end goes between the two sections.
        pass.out = pass.out.substring(0, pass.out.length() - 1);
        --pass.i;
    } else if (ch == kEtnahta) {
        // The accent stands inside a word: cut after the word.
        while (pass.i < pass.n - 1 && isAlphabetic(pass.content[pass.i + 1])) {
            pass.out += pass.content[pass.i + 1];
            ++pass.i;
        }
    }
    keepTrailingCharacters(pass);
    keepCallers(pass);
    if (pass.n - pass.i < 4) {
        // Too little is left for a section of its own.
        if (pass.i + 1 < pass.n) pass.out += pass.content.substring(pass.i + 1);
        pass.i = pass.n - 1;
    }
    writeBreak(pass, phraseEnd);
}

void PhraseCutter::keepTrailingCharacters(Pass& pass) const {
    const String& c = pass.content;
    auto isSpanEndAt = [&](std::int32_t start) {
        return common::XmlUtils::readXmlTag(c, start).view() == kSpanEnd;
    };
    while (pass.i < pass.n - 1) {
        const char16_t c1 = c[pass.i + 1];
        const char16_t c2 = pass.i < pass.n - 2 ? c[pass.i + 2] : u'\0';
        const bool spanEnd = c1 == u'<' && c2 == u'/' && isSpanEndAt(pass.i + 1);
        const bool spanEndAfterBlank = c1 == kBlank && c2 == u'<' && isSpanEndAt(pass.i + 2);
        const bool keep = contains(mChars.closingSpeech, c1) || contains(mChars.closingParenthesis, c1) ||
                          (c1 != kBlank && mChars.isPhraseEnd(c1, pass.extraEnds)) || c1 == u'>' ||
                          (c1 == kBlank && (contains(mChars.closingSpeechAfterSpace, c2) ||
                                            contains(mChars.closingParenthesis, c2) || c2 == u'>')) ||
                          spanEnd || spanEndAfterBlank;
        if (!keep) return;
        if (spanEnd) {
            pass.out += kSpanEnd;
            pass.openSpan = String(u"");
            pass.i += 7;
        } else if (spanEndAfterBlank) {
            // The blank before the closing tag is dropped.
            pass.out += kSpanEnd;
            pass.openSpan = String(u"");
            pass.i += 8;
        } else if (c1 == kBlank) {
            pass.out += c1;
            pass.out += c2;
            pass.i += 2;
        } else {
            pass.out += c1;
            pass.i += 1;
        }
    }
}

void PhraseCutter::keepCallers(Pass& pass) const {
    while (pass.i < pass.n - 1) {
        const std::u16string_view rest = pass.content.view().substr(static_cast<std::size_t>(pass.i) + 1);
        if (!rest.starts_with(u"<span class=\"footnote") && !rest.starts_with(u"<span class=\"punct")) return;
        const std::size_t end = rest.find(kSpanEnd);
        if (end == std::u16string_view::npos || end < 1) return;
        const std::u16string_view piece = rest.substr(0, end + kSpanEnd.size());
        pass.out += piece;
        pass.i += static_cast<std::int32_t>(piece.size());
    }
}

void PhraseCutter::writeBreak(Pass& pass, bool phraseEnd) {
    String blanks(u"");
    while (pass.i < pass.n - 1 && pass.content[pass.i + 1] == kBlank) {
        blanks += kBlank;
        ++pass.i;
    }
    if (pass.i >= pass.n - 1) {
        // Nothing follows: the phrase runs to the end of the element.
        pass.out += blanks;
        return;
    }
    if (!pass.openSpan.isEmpty()) pass.out += kSpanEnd;
    pass.out += u"</div>";
    pass.out += blanks;
    String label;
    if (phraseEnd) {
        const String letters = pass.info.getNextPhraseTimingChar();
        label = Timing::buildLabel(pass.verse, letters);
        pass.position = mTimeline.getTimingIndex(pass.verse, letters, pass.position);
    } else {
        label = pass.next->label;
        pass.position += 1;
    }
    mStartSection(pass.out, label);
    if (!pass.openSpan.isEmpty()) pass.out += pass.openSpan;
    pass.next = mTimeline.getNextTiming(pass.position);
    pass.inWord = false;
}

} // namespace rizezivor
