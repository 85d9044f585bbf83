#pragma once
// A page's answer area as its script builds it from the app's streamed updates, in text: the
// lines of every update joined, the unfinished end made from what the one before kept and what
// followed, the elements they leave open closed; and the bytes the updates took. Each update is
// read as the web view's call hands it over, in UTF-8: half of a character of two units crosses
// as U+FFFD.

#include "assistant/ProviderJson.h"
#include "common/text/String.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace answerarea {

/// The HTML with every element it leaves open closed, innermost first.
inline std::u16string closed(const std::u16string& html) {
    static const std::vector<std::u16string> kVoid = {u"br", u"hr", u"img", u"wbr"};
    std::vector<std::u16string> open;
    for (std::size_t at = html.find(u'<'); at != std::u16string::npos; at = html.find(u'<', at + 1)) {
        const bool closing = at + 1 < html.size() && html[at + 1] == u'/';
        const std::size_t start = at + (closing ? 2 : 1);
        std::size_t end = start;
        while (end < html.size() && ((html[end] >= u'a' && html[end] <= u'z') || (html[end] >= u'0' && html[end] <= u'9'))) ++end;
        const std::u16string name = html.substr(start, end - start);
        if (name.empty()) continue;
        if (closing) {
            if (!open.empty() && open.back() == name) open.pop_back();
        } else if (std::find(kVoid.begin(), kVoid.end(), name) == kVoid.end()) {
            open.push_back(name);
        }
    }
    std::u16string out = html;
    for (auto name = open.rbegin(); name != open.rend(); ++name) out += u"</" + *name + u">";
    return out;
}

struct AnswerArea {
    std::u16string lines;
    std::u16string tail;
    /// The updates' arguments, in bytes of UTF-16 as they cross to the page.
    std::size_t bytes = 0;
    int updates = 0;
    /// The end the last update carried ("done", "failed"), or empty.
    std::string end;

    /// Takes one update's arguments, as the page does; false when they are no update.
    bool take(const common::String& jsonArguments) {
        const common::String crossed = common::String::fromUtf8(jsonArguments.toUtf8());
        const auto parsed = app::ProviderJson::read(common::String(u"{\"u\":") + crossed + u"}");
        const auto* member = parsed.ok ? app::ProviderJson::object(parsed.value) : nullptr;
        const auto* list = member && member->count(common::String(u"u")) ? member->at(common::String(u"u")).list() : nullptr;
        if (!list || list->size() < 3 || list->size() > 4) return false;
        const auto added = (*list)[0].text();
        const auto kept = (*list)[1].integer();
        const auto more = (*list)[2].text();
        if (!added || !kept || !more || *kept < 0 || static_cast<std::size_t>(*kept) > tail.size()) return false;
        lines += added->view();
        tail = tail.substr(0, static_cast<std::size_t>(*kept)) + std::u16string(more->view());
        end = list->size() == 4 ? (*list)[3].text().value_or(common::String()).toUtf8() : std::string();
        bytes += static_cast<std::size_t>(jsonArguments.view().size()) * 2;
        ++updates;
        return true;
    }
    /// The area's HTML: the lines, then the unfinished end, what they leave open closed.
    std::u16string html() const { return closed(lines + tail); }
};

}  // namespace answerarea
