#pragma once

#include "common/text/String.h"
#include "tabs/AssistantAnswerLinks.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace common {
class StreamedAnswerHtml;
}

namespace app {

class Vedodurod;

/// The updates of a page that shows an answer as it streams in, as the arguments of the page's
/// extendResponseHtml, each only what changed since the update before: the answer's lines
/// completed since (their references linked, once), which continue the answer where the
/// elements it left open stand, then the unfinished end as how much of the end sent before the
/// page keeps and what follows that (the closing tags at its end left to the page's parser).
/// So a streamed answer's updates together are a small multiple of the answer, whatever its
/// length, never its square. One per answer area; main thread only.
class AssistantAnswerUpdates {
public:
    /// A new answer area: it holds nothing of the answer.
    void restart();
    /// The next update's arguments, a JSON array: the lines, the length of the end kept, what
    /// follows it, and the end of the answer ("done", "failed") when one is given. Without a
    /// context, nothing is linked.
    common::String next(const Vedodurod* context, const common::StreamedAnswerHtml& answer,
                        std::u16string_view end = {});

private:
    common::String linked(const Vedodurod* context, const common::String& html);

    AssistantAnswerLinks mLinks;
    /// How much of the answer's complete HTML the page holds (UTF-16 units).
    std::size_t mComplete = 0;
    /// The unfinished end as the page holds it.
    std::u16string mTail;
};

}  // namespace app
