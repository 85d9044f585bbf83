// Feeds arbitrary bytes, cut at arbitrary places, to the streamed-answer splitter and the
// answer formatter, and checks that the lines do not depend on the chunking, that the buffer
// stays bounded and that no answer text becomes markup.
#include "common/ai/AnswerFormatter.h"
#include "common/ai/StreamLineSplitter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

std::vector<common::String> run(std::string_view bytes, std::size_t step) {
    common::StreamLineSplitter splitter;
    std::vector<common::String> lines;
    for (std::size_t at = 0; at < bytes.size(); at += step) {
        for (auto& line : splitter.feed(bytes.substr(at, step))) lines.push_back(line);
        check(splitter.pendingBytes() <= common::StreamLineSplitter::kMaxPending);
    }
    if (splitter.overflowed()) return {};
    for (auto& line : splitter.finish()) lines.push_back(line);
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 40000) return 0;
    const std::size_t step = 1 + data[0] % 17;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    check(run(bytes, step) == run(bytes, bytes.size() + 1));
    const common::String html = common::AnswerFormatter::formatMarkdownAsHtml(common::String::fromUtf8(bytes));
    // Every "<" of the fragment opens one of its own tags.
    static const std::u16string_view tags[] = {u"<div class='assistant-response-", u"</div>", u"<hr class='assistant-response-hr'>",
                                               u"<ul class='assistant-response-ul'>", u"</ul>",
                                               u"<li class='assistant-response-li'>", u"</li>", u"<b>", u"</b>",
                                               u"<i>", u"</i>"};
    const std::u16string_view view = html.view();
    for (std::size_t at = view.find(u'<'); at != std::u16string_view::npos; at = view.find(u'<', at + 1)) {
        bool known = false;
        for (auto tag : tags) known = known || view.substr(at).starts_with(tag);
        check(known);
    }
    (void)common::AnswerFormatter::getErrorMessageFromResponseBody(common::String::fromUtf8(bytes));
    return 0;
}
