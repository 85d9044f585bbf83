#include "common/config/deeplinking/UriFormat.h"

#include "common/text/Regex.h"
#include "common/text/StringUtils.h"

namespace common {
namespace {

const Regex& uriPattern() {
    static const Regex pattern = Regex::compile(String(u"([a-z][a-z0-9-.+]*)://([\\w-.]*)(/.*)?"));
    return pattern;
}

bool isWebScheme(const String& scheme) {
    return scheme.equalsIgnoreCase(String(u"http")) || scheme.equalsIgnoreCase(String(u"https"));
}

} // namespace

UriFormat::UriFormat(const String& uri) : mUri(uri), mType(UriFormatType::NONE) {
    Matcher matcher = uriPattern().matcher(uri);
    if (matcher.find()) {
        mScheme = matcher.group(1);
        mHost = matcher.group(2);
        mPathPrefix = matcher.group(3); // null when the optional path took no part
    }
    if (StringUtils::isNotBlank(mScheme)) mType = isWebScheme(mScheme) ? UriFormatType::URL : UriFormatType::CUSTOM_URI;
}

bool UriFormat::hasScheme() const noexcept {
    return StringUtils::isNotBlank(mScheme);
}

bool UriFormat::hasHost() const noexcept {
    return StringUtils::isNotBlank(mHost);
}

String UriFormat::getPathPrefix() const {
    if (StringUtils::isNotBlank(mPathPrefix) && !mPathPrefix.startsWith(u"/")) return u"/" + mPathPrefix;
    return mPathPrefix;
}

bool UriFormat::hasPathPrefix() const noexcept {
    return StringUtils::isNotBlank(mPathPrefix);
}

} // namespace common
