#include "assistant/ScriptCommands.h"

#include <utility>

namespace app {

using common::String;

namespace {

constexpr std::u16string_view kCall = u"addTextToResponse(";

} // namespace

// The pattern's choices are tried in its order: a quoted text, then one character, then the
// end ");". A place that failed once fails again (nothing else carries over), so each place is
// tried at most once: the search is linear.
int ScriptCommands::callEnd(std::u16string_view text, int begin) {
    const int size = static_cast<int>(text.size());
    std::vector<bool> failed(static_cast<std::size_t>(size) + 1, false);
    // Each frame: a place and the next choice to try there (0 quoted, 1 character, 2 end).
    std::vector<std::pair<int, int>> stack{{begin, 0}};
    while (!stack.empty()) {
        auto& [at, choice] = stack.back();
        const int here = at;
        if (failed[static_cast<std::size_t>(here)]) {
            stack.pop_back();
            continue;
        }
        const int next = choice++;
        if (next == 0) {
            if (here < size && text[here] == u'"') {
                const auto close = text.find(u'"', static_cast<std::size_t>(here) + 1);
                if (close != std::u16string_view::npos) stack.emplace_back(static_cast<int>(close) + 1, 0);
            }
        } else if (next == 1) {
            if (here < size && text[here] != u')') stack.emplace_back(here + 1, 0);
        } else if (next == 2) {
            if (text.substr(static_cast<std::size_t>(here)).starts_with(u");")) return here + 2;
        } else {
            failed[static_cast<std::size_t>(here)] = true;
            stack.pop_back();
        }
    }
    return -1;
}

std::vector<String> ScriptCommands::splitAddTextToResponseCommands(const String& text) {
    std::vector<String> commands;
    const std::u16string_view view = text.view();
    std::size_t from = 0;
    while (true) {
        const auto start = view.find(kCall, from);
        if (start == std::u16string_view::npos) break;
        const int end = callEnd(view, static_cast<int>(start + kCall.size()));
        if (end < 0) {
            from = start + 1;
            continue;
        }
        commands.push_back(String(view.substr(start, static_cast<std::size_t>(end) - start)).replace(u"\n", u"<br>"));
        from = static_cast<std::size_t>(end);
    }
    return commands;
}

} // namespace app
