#include "common/media/FeedImageFilenameHelper.h"

#include "common/crypto/Sha256.h"
#include "common/text/StringUtils.h"

namespace common {

namespace {

bool isAsciiLetterOrDigit(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
}

}  // namespace

String FeedImageFilenameHelper::getImageFilename(const String& url) {
    if (StringUtils::isBlank(url)) return String(u"");
    return getUrlHash(url) + u"_" + sanitizeFilename(getSourceFilename(url));
}

String FeedImageFilenameHelper::getImageFilename(const String& url, const String& contentType) {
    String name = getImageFilename(url);
    if (StringUtils::isBlank(name) || hasFileExtension(getSourceFilename(url))) return name;
    return name + u"." + guessExtension(contentType);
}

bool FeedImageFilenameHelper::matchesImageFilename(const String& filename, const String& url) {
    return matchesCachedName(filename, getImageFilename(url));
}

bool FeedImageFilenameHelper::matchesCachedName(const String& filename, const String& b) {
    // The name after the last "/" or "\\", read in place: a page walks every cached file per item.
    std::u16string_view a = filename.view();
    std::size_t slash = a.find_last_of(u"/\\");
    if (slash != std::u16string_view::npos) a.remove_prefix(slash + 1);
    if (StringUtils::isBlank(a) || StringUtils::isBlank(b)) return false;
    return a == b.view() || (a.size() > b.size() && a.substr(0, b.size()) == b.view() && a[b.size()] == u'.');
}

String FeedImageFilenameHelper::getSourceFilename(const String& url) {
    String name = StringUtils::filenameWithoutPath(stripQueryAndFragment(url));
    return StringUtils::isBlank(name) ? String(u"image") : name;
}

String FeedImageFilenameHelper::stripQueryAndFragment(const String& url) {
    String result = url;
    int query = result.indexOf(u'?');
    if (query >= 0) result = result.substring(0, query);
    int fragment = result.indexOf(u'#');
    if (fragment >= 0) result = result.substring(0, fragment);
    return result;
}

String FeedImageFilenameHelper::sanitizeFilename(const String& name) {
    if (StringUtils::isBlank(name)) return String(u"image");
    std::u16string result(name.view());
    for (char16_t& c : result) {
        if (!isAsciiLetterOrDigit(c) && c != u'.' && c != u'_' && c != u'-') c = u'_';
    }
    if (static_cast<int>(result.size()) > MAX_SANITIZED_LENGTH) {
        // Keep a short extension, so a cut name still tells the picture's kind.
        std::size_t dot = result.rfind(u'.');
        std::size_t extension = dot == std::u16string::npos ? 0 : result.size() - dot;
        if (extension > 10) extension = 0;
        result = result.substr(0, MAX_SANITIZED_LENGTH - extension) + result.substr(result.size() - extension);
    }
    return String(std::move(result));
}

bool FeedImageFilenameHelper::hasFileExtension(const String& name) {
    return StringUtils::isNotBlank(StringUtils::getFilenameExt(name));
}

String FeedImageFilenameHelper::getUrlHash(const String& url) {
    return String::fromAscii(Sha256::hexDigest(url.toUtf8()));
}

String FeedImageFilenameHelper::guessExtension(const String& contentType) {
    if (StringUtils::isBlank(contentType)) return String(u"img");
    String type = contentType.toLowerCase();
    if (!type.startsWith(u"image/")) return String(u"img");
    static const char16_t* const kKnown[][2] = {{u"image/jpeg", u"jpg"}, {u"image/jpg", u"jpg"},
                                                {u"image/png", u"png"},  {u"image/gif", u"gif"},
                                                {u"image/webp", u"webp"}, {u"image/svg+xml", u"svg"}};
    for (const auto& known : kKnown) {
        if (type.startsWith(known[0])) return String(known[1]);
    }
    String rest(u"");
    for (char16_t c : type.view().substr(6)) {
        bool kept = (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'+' || c == u'-';
        if (kept) rest += c;
    }
    return rest.isEmpty() ? String(u"img") : rest;
}

} // namespace common
