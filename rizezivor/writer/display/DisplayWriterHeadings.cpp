#include "rizezivor/writer/DisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Element.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/display/ElementTimingLookup.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

/// The longest run of last heading words kept together on one line, in visible characters.
constexpr std::int32_t kMaxHeadingEndLength = 14;

/// White space that may break a line: Unicode spaces and separators other than the no-break
/// spaces, and the controls U+0009 to U+000D and U+001C to U+001F.
bool isBreakingWhitespace(char16_t c) {
    if (c == 0x00A0 || c == 0x2007 || c == 0x202F) return false;
    if ((c >= 0x0009 && c <= 0x000D) || (c >= 0x001C && c <= 0x001F)) return true;
    const auto category = u_charType(c);
    return category == U_SPACE_SEPARATOR || category == U_LINE_SEPARATOR || category == U_PARAGRAPH_SEPARATOR;
}

String removeDigits(const String& text) {
    String result(u"");
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') result += c;
    }
    return result;
}

} // namespace

void DisplayWriter::processHeadingElement(String& sb, Links& links, const String& marker,
                                          const SfmMarkerTypeSet& kinds, DisplayWriterInfo& info) {
    String text = info.getContent();
    const bool isReference = kinds.contains(SfmMarkerType::REFERENCE);
    const bool sectioned = info.hasTimings() &&
                           ElementTimingLookup::hasHeadingLevelTimings(info.getTimings().get()) && !isReference;
    endTextSection(sb, info);
    endVerse(sb, links, info);
    endParagraph(sb, info);
    const BookPtr& book = info.getBook();
    if (marker == u"mr" && book && book->getBookId() == u"PSA" && containsMarkdownLinks(text)) {
        text = removeMarkdownLinks(text);
    }
    text = processContentForLinksAndFormatting(info.getBookCollection(), book, text, links, info);
    if (isReference && marker != u"mr") {
        text = processRizezivorRefLinks(text, &links, info.getBookCollection(), book);
    }
    if (!isReference) text = keepSmallWordsWithHeadingEnd(text);
    const String style = toSafeClassName(getStyleFromMarker(marker));
    if (style == u"s" && mPreviousDivStyle != u"s") sb += common::BaseWriter::NEWLINE;
    startDiv(sb, style);

    // Ids count the headings of one family ("s1" and "s2" markers share "s") in this call.
    const String base = toSafeClassName(removeDigits(marker));
    info.getSubHeadings().push_back(base);
    String id = base;
    id.appendNumber(countSubHeadingPrefixes(info.getSubHeadings(), base));
    if (sectioned) {
        if (book && book->isSingleAudioFileStoryBook() && info.hasChapter()) {
            id = info.getChapter()->getChapterNumberAsString() + id;
        }
        startTextSection(sb, id, info);
    } else {
        sb += u"<div id=\"";
        sb += id;
        sb += u"\">";
    }
    sb += text;
    info.setContentWrittenAlreadyAfterChapterNumber(true);
    info.clearContent();
    if (sectioned) {
        endTextSection(sb, info);
    } else {
        sb += u"</div>";
    }
    sb += u"</div>";
    mPreviousDivStyle = marker;
    info.setNeedsTopSpacing(true);
}

String DisplayWriter::keepSmallWordsWithHeadingEnd(const String& text) const {
    const std::vector<HeadingWordInfo> words = getHeadingWords(text);
    if (words.size() < 2) return text;
    const HeadingWordInfo& last = words.back();
    int first = static_cast<int>(words.size()) - 2;
    const auto runLength = [&](int from) {
        return getVisibleHeadingTextLength(text, words[static_cast<std::size_t>(from)].getStartIndex(),
                                           last.getEndIndex() + 1);
    };
    if (runLength(first) > kMaxHeadingEndLength) return text;
    while (first > 0 && runLength(first - 1) <= kMaxHeadingEndLength) --first;

    // From the right, so the indexes of the words still to join stay valid.
    String copy = text;
    bool replaced = false;
    for (int w = static_cast<int>(words.size()) - 1; w > first; --w) {
        const int gapStart = words[static_cast<std::size_t>(w - 1)].getEndIndex() + 1;
        for (int pos = words[static_cast<std::size_t>(w)].getStartIndex() - 1; pos >= gapStart; --pos) {
            if (!isBreakingWhitespace(copy[static_cast<std::size_t>(pos)]) || isInsideHtmlTag(copy, pos)) continue;
            copy = copy.substring(0, pos) + mNbsp + copy.substring(pos + 1);
            replaced = true;
        }
    }
    return replaced ? copy : text;
}

std::vector<DisplayWriter::HeadingWordInfo> DisplayWriter::getHeadingWords(const String& text) {
    std::vector<HeadingWordInfo> words;
    bool inTag = false;
    int wordStart = -1;
    const int length = text.length();
    int i = 0;
    while (i < length) {
        const int start = i;
        UChar32 c;
        U16_NEXT(text.data(), i, length, c);
        if (inTag) {
            if (c == u'>') inTag = false;
            continue;
        }
        if (c == u'<') {
            if (wordStart >= 0) words.emplace_back(wordStart, start - 1);
            wordStart = -1;
            inTag = true;
        } else if (isHeadingWordChar(static_cast<char32_t>(c))) {
            if (wordStart < 0) wordStart = start;
        } else if (wordStart >= 0) {
            words.emplace_back(wordStart, start - 1);
            wordStart = -1;
        }
    }
    if (wordStart >= 0) words.emplace_back(wordStart, length - 1);
    return words;
}

std::int32_t DisplayWriter::getVisibleHeadingTextLength(const String& text, std::int32_t from, std::int32_t to) {
    std::int32_t count = 0;
    bool inTag = false;
    bool inEntity = false;
    const int end = std::min(to, text.length());
    for (int i = std::max(from, 0); i < end; ++i) {
        const char16_t c = text[static_cast<std::size_t>(i)];
        if (U16_IS_TRAIL(c)) continue;  // one character, counted at its lead unit
        if (inTag) {
            if (c == u'>') inTag = false;
        } else if (inEntity) {
            if (c == u';') inEntity = false;
        } else if (c == u'<') {
            inTag = true;
        } else {
            if (c == u'&') inEntity = true;
            ++count;
        }
    }
    return count;
}

bool DisplayWriter::isInsideHtmlTag(const String& text, std::int32_t index) {
    int lastOpen = -1;
    int lastClose = -1;
    const int end = std::min(index, text.length());
    for (int i = 0; i < end; ++i) {
        const char16_t c = text[static_cast<std::size_t>(i)];
        if (c == u'<') lastOpen = i;
        if (c == u'>') lastClose = i;
    }
    return lastOpen > lastClose;
}

bool DisplayWriter::isHeadingWordChar(char32_t c) {
    if (c == u'\'' || c == 0x2019 || c == u'-') return true;
    switch (u_charType(static_cast<UChar32>(c))) {
    case U_UPPERCASE_LETTER:
    case U_LOWERCASE_LETTER:
    case U_TITLECASE_LETTER:
    case U_MODIFIER_LETTER:
    case U_OTHER_LETTER:
    case U_DECIMAL_DIGIT_NUMBER:
    case U_NON_SPACING_MARK:
    case U_COMBINING_SPACING_MARK:
        return true;
    default:
        return false;
    }
}

void DisplayWriter::processChapterNumberElement(const BookCollectionPtr& collection, const BookPtr& book,
                                                const ChapterPtr& chapter, String& sb, const Element& element,
                                                DisplayWriterInfo& info) {
    String text = chapter ? chapter->getPublishedChapterCharacter() : String();
    if (StringUtils::isBlank(text)) {
        text = collection ? collection->convertNumerals(book.get(), element.getIndex()) : element.getIndex();
    }
    text = HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text));
    const auto position = info.getChapterNumPos();
    if (book && book->hasChapterLabel()) {
        writeChapterNumber(sb, book, HtmlUtils::escapeHtml(book->getChapterLabel().trim()) + u" " + text, u"cl", info);
        text = u"";
    } else if (position == ChapterNumberPosition::TOP_OF_PAGE) {
        writeChapterNumber(sb, book, text, u"c", info);
        text = u"";
    } else if (!isShowChapterNumbers(book)) {
        text = u"";
    }
    info.setChapterNumberStr(text);
    info.setContentWrittenAlreadyAfterChapterNumber(false);
}

void DisplayWriter::processChapterLabelElement(String& sb, Links& links, DisplayWriterInfo& info) {
    const String label =
        processContentForLinksAndFormatting(info.getBookCollection(), info.getBook(), info.getContent(), links, info);
    writeChapterNumber(sb, info.getBook(), label, u"cl", info);
    info.setChapterNumPos(ChapterNumberPosition::TOP_OF_PAGE);
    info.setContentWrittenAlreadyAfterChapterNumber(false);
    info.clearContent();
}

void DisplayWriter::writeChapterNumber(String& sb, const BookPtr& book, const String& text, const String& style,
                                       DisplayWriterInfo&) {
    if (!isShowChapterNumbers(book)) return;
    sb += div(style, text);
    sb += u" ";
}

void DisplayWriter::writeDropCapChapterNumber(String& sb, DisplayWriterInfo& info) {
    if (!isShowChapterNumbers(info.getBook())) return;
    sb += div(u"c-drop", info.getChapterNumberStr());
    sb += u" ";
}

} // namespace rizezivor
