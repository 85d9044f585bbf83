#include "tabs/AssistantAnswerUpdates.h"

#include "context/Vedodurod.h"
#include "common/ai/StreamedAnswerHtml.h"
#include "common/writer/PageEscapes.h"

#include <algorithm>

namespace app {

using common::String;

namespace {

/// The HTML without the closing tags at its end.
std::u16string_view withoutClosingTags(std::u16string_view html) {
    while (html.ends_with(u'>')) {
        const std::size_t open = html.rfind(u'<');
        if (open == std::u16string_view::npos || open + 1 == html.size() || html[open + 1] != u'/') break;
        html.remove_suffix(html.size() - open);
    }
    return html;
}

/// How many leading units the two share, never ending inside a character of two units (the
/// page would get half of it).
std::size_t sharedStart(std::u16string_view before, std::u16string_view now) {
    std::size_t shared = static_cast<std::size_t>(
        std::mismatch(before.begin(), before.end(), now.begin(), now.end()).first - before.begin());
    if (shared > 0 && shared < now.size() && now[shared - 1] >= 0xD800 && now[shared - 1] <= 0xDBFF) --shared;
    return shared;
}

}  // namespace

void AssistantAnswerUpdates::restart() {
    mComplete = 0;
    mTail.clear();
}

String AssistantAnswerUpdates::linked(const Vedodurod* context, const String& html) {
    return context ? mLinks.link(*context, html) : html;
}

String AssistantAnswerUpdates::next(const Vedodurod* context, const common::StreamedAnswerHtml& answer,
                                    std::u16string_view end) {
    // The lines' HTML is cut only where a line's begins: linked alone, it is linked as in the whole.
    const String lines = linked(context, answer.completeHtmlFrom(mComplete));
    mComplete = answer.completeLength();
    const String tail = linked(context, answer.openTailHtml());
    const std::u16string_view shown = withoutClosingTags(tail.view());
    const std::size_t kept = sharedStart(mTail, shown);
    String arguments = String(u"[") + common::PageEscapes::jsonString(lines) + u"," +
                       String::number(static_cast<long long>(kept)) + u"," +
                       common::PageEscapes::jsonString(String(shown.substr(kept)));
    mTail.assign(shown);
    if (!end.empty()) arguments = arguments + u",\"" + String(end) + u"\"";
    return arguments + u"]";
}

}  // namespace app
