#pragma once

#include "common/text/String.h"
#include "common/utils/HtmlUtils.h"

namespace common {

/// HTML that is already fit for a page. Plain text becomes markup only through fromText,
/// which escapes it; trusted builds markup from HTML that the caller vouches for, so that
/// every place that puts markup into a page unescaped is visible in the calling code.
class Markup {
public:
    Markup() = default;

    static Markup fromText(const String& text) { return Markup(HtmlUtils::escapeHtml(text)); }
    static Markup trusted(const String& html) { return Markup(html); }

    const String& getHtml() const noexcept { return mHtml; }

private:
    explicit Markup(String html) : mHtml(std::move(html)) {}

    String mHtml;
};

} // namespace common
