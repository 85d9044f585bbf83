/*
 * Turns the events of an RSS parse into a list of items. An item start tag adds a new item to the
 * list and puts it on a stack of open items; picture urls and end-tag texts go to the item on top,
 * and an item end tag pops it. startDocument clears the results of an earlier run, so it must come
 * first. Pictures inside HTML content are searched for only in endDocument.
 */
#include "common/parser/feed/FeedXmlHandler.h"

#include "common/text/StringUtils.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace common {

namespace {

char16_t asciiLower(char16_t c) noexcept { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

/// Case folded in ASCII only, without copies: every start and end tag is compared.
bool isNamed(const String& tag, std::u16string_view name) noexcept {
    if (tag.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (asciiLower(tag[i]) != asciiLower(name[i])) return false;
    }
    return true;
}

/// The first place from `from` on where a or b stands, npos for none. Picture searches run
/// over whole item contents, so eight code units are compared at a time where the processor
/// can.
std::size_t findEither(std::u16string_view text, char16_t a, char16_t b, std::size_t from) noexcept {
    std::size_t i = from;
#if defined(__SSE2__)
    const __m128i wantA = _mm_set1_epi16(static_cast<short>(a));
    const __m128i wantB = _mm_set1_epi16(static_cast<short>(b));
    // The bound keeps each load of eight units inside the text. A hit only ends this loop; the
    // plain loop below finds its exact place and also covers the tail: in 20 units the blocks
    // start at 0 and 8, and units 16 to 19 are compared singly.
    for (; i + 8 <= text.size(); i += 8) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        const __m128i hits = _mm_or_si128(_mm_cmpeq_epi16(block, wantA), _mm_cmpeq_epi16(block, wantB));
        if (_mm_movemask_epi8(hits) != 0) break;
    }
#endif
    for (; i < text.size(); ++i) {
        if (text[i] == a || text[i] == b) return i;
    }
    return std::u16string_view::npos;
}

bool hasImageType(const XmlAttributes& attributes) {
    String type = attributes.getValue(u"type");
    return StringUtils::isNotBlank(attributes.getValue(u"url")) && StringUtils::isNotBlank(type) &&
           type.startsWith(u"image");
}

}  // namespace

void FeedXmlHandler::startDocument() {
    mItems.clear();
    mOpenItems.clear();
    mWebsiteUrl = String();
    mDocumentEnded = false;
}

void FeedXmlHandler::endDocument() {
    for (const auto& item : mItems) {
        // Waiting for the end lets an enclosure that follows the content still win: content is
        // searched only for items that have no picture url by now.
        if (item && item->getImageUrl().isNull()) extractImageFromContent(*item);
    }
    mDocumentEnded = true;
}

void FeedXmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (isNamed(tag, u"item")) {
        auto item = std::make_shared<FeedItem>();
        // List and stack share one object, so texts read later reach the item already listed, and
        // popping the stack loses nothing.
        mItems.add(item);
        mOpenItems.push_back(item);
    } else if (isNamed(tag, u"enclosure") || isNamed(tag, u"media:content")) {
        if (hasImageType(attributes)) setCurrentFeedItemImageUrl(attributes.getValue(u"url"));
    } else if (isNamed(tag, u"media:thumbnail")) {
        String url = attributes.getValue(u"url");
        if (StringUtils::isNotBlank(url)) setCurrentFeedItemImageUrl(url);
    }
}

void FeedXmlHandler::onEndElement(const String& tag, const String& text) {
    if (isNamed(tag, u"item")) {
        if (!mOpenItems.empty()) mOpenItems.pop_back();
        return;
    }
    FeedItem* item = currentItem();
    // Tested before the check for an open item because a link also counts outside items, where a
    // later one replaces an earlier one.
    if (tag == u"link") {
        if (item) {
            item->setLink(text);
        } else {
            mWebsiteUrl = text;
        }
        return;
    }
    if (!item) return;
    if (tag == u"content:encoded") {
        item->setContentEncoded(text);
    } else if (tag == u"description") {
        item->setDescription(text);
    } else if (tag == u"guid") {
        item->setId(text);
    } else if (tag == u"pubDate") {
        item->setPubDate(text);
    } else if (tag == u"title") {
        item->setTitle(text);
    }
}

void FeedXmlHandler::setCurrentFeedItemImageUrl(const String& url) {
    if (FeedItem* item = currentItem()) item->setImageUrl(url);
}

void FeedXmlHandler::extractImageFromContent(FeedItem& item) {
    if (!item.hasContentEncoded()) return;
    String src = extractFirstImageSrc(item.getContentEncoded());
    if (StringUtils::isNotBlank(src)) item.setImageUrl(src);
}

String FeedXmlHandler::extractFirstImageSrc(const String& html) {
    if (html.isNull()) return String();
    int start = indexOfIgnoreCase(html, u"<img");
    if (start < 0) return String();
    // Cutting at the first closing bracket keeps the src of a later tag from being taken for this
    // one's.
    int end = html.indexOf(u'>', start);
    if (end < 0) return String();
    return extractAttributeValue(html.substring(start, end + 1), u"src");
}

int FeedXmlHandler::indexOfIgnoreCase(const String& text, const String& part, int from) {
    std::u16string_view haystack = text.view();
    std::u16string_view needle = part.view();
    if (needle.size() > haystack.size()) return -1;
    if (needle.empty()) return from <= text.length() ? from : -1;
    const char16_t first = asciiLower(needle[0]);
    const char16_t firstUpper = first >= u'a' && first <= u'z' ? static_cast<char16_t>(first - 32) : first;
    for (std::size_t i = static_cast<std::size_t>(from); i + needle.size() <= haystack.size(); ++i) {
        // Jump to the next place where the first letter stands, in either case.
        i = findEither(haystack, first, firstUpper, i);
        // npos is tested first: adding the needle size to it would wrap round to a small number
        // and pass the length test.
        if (i == std::u16string_view::npos || i + needle.size() > haystack.size()) return -1;
        std::size_t k = 0;
        while (k < needle.size() && asciiLower(haystack[i + k]) == asciiLower(needle[k])) ++k;
        if (k == needle.size()) return static_cast<int>(i);
    }
    return -1;
}

// In the tag text img src="a.png" the name with its equals sign stands at 4, so p is 4 + 3 + 1 =
// 8, the opening quote. The same quote closes at 14, and units 9 to 13 give a.png. An unquoted or
// unclosed value gives none.
String FeedXmlHandler::extractAttributeValue(const String& tag, const String& name) {
    int at = indexOfIgnoreCase(tag, name + u"=");
    if (at < 0) return String();
    int p = at + name.length() + 1;
    if (p >= tag.length()) return String();
    char16_t quote = tag[static_cast<std::size_t>(p)];
    if (quote != u'"' && quote != u'\'') return String();
    int close = tag.indexOf(quote, p + 1);
    if (close < 0) return String();
    return tag.substring(p + 1, close).trim();
}

} // namespace common
