#include "common/parser/feed/FeedXmlHandler.h"

#include "common/text/StringUtils.h"

namespace common {

namespace {

char16_t asciiLower(char16_t c) noexcept { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; }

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
        if (item && item->getImageUrl().isNull()) extractImageFromContent(*item);
    }
    mDocumentEnded = true;
}

void FeedXmlHandler::onStartElement(const String& tag, const XmlAttributes& attributes) {
    if (tag.equalsIgnoreCase(u"item")) {
        auto item = std::make_shared<FeedItem>();
        mItems.add(item);
        mOpenItems.push_back(item);
    } else if (tag.equalsIgnoreCase(u"enclosure") || tag.equalsIgnoreCase(u"media:content")) {
        if (hasImageType(attributes)) setCurrentFeedItemImageUrl(attributes.getValue(u"url"));
    } else if (tag.equalsIgnoreCase(u"media:thumbnail")) {
        String url = attributes.getValue(u"url");
        if (StringUtils::isNotBlank(url)) setCurrentFeedItemImageUrl(url);
    }
}

void FeedXmlHandler::onEndElement(const String& tag, const String& text) {
    if (tag.equalsIgnoreCase(u"item")) {
        if (!mOpenItems.empty()) mOpenItems.pop_back();
        return;
    }
    FeedItem* item = currentItem();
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
    int end = html.indexOf(u'>', start);
    if (end < 0) return String();
    return extractAttributeValue(html.substring(start, end + 1), u"src");
}

int FeedXmlHandler::indexOfIgnoreCase(const String& text, const String& part, int from) {
    std::u16string_view haystack = text.view();
    std::u16string_view needle = part.view();
    if (needle.size() > haystack.size()) return -1;
    for (std::size_t i = static_cast<std::size_t>(from); i + needle.size() <= haystack.size(); ++i) {
        std::size_t k = 0;
        while (k < needle.size() && asciiLower(haystack[i + k]) == asciiLower(needle[k])) ++k;
        if (k == needle.size()) return static_cast<int>(i);
    }
    return -1;
}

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
