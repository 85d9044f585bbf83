#pragma once

#include "common/text/String.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

/// A short styled text read from a publication's HTML (an audio caption, a storybook line):
/// runs of text, each bold, italic or underlined or not. Only an allow-list of markup is
/// read: b, strong, i, em, u, br, p and span; any other element is dropped with its text
/// kept, except script and style, whose content goes too; attributes are never read, so no
/// style, resource or address from the text is used. Character references (&amp;, &#233;,
/// &#xE9;) are resolved; an unknown one stays as written.
class StyledText {
public:
    struct Run {
        common::String text;
        bool bold = false;
        bool italic = false;
        bool underline = false;
        friend bool operator==(const Run&, const Run&) = default;
    };
    /// Longer input is not read.
    static constexpr int MaxLength = 65536;

    /// Nothing for unreadable input: a tag left unclosed at the end, or input over MaxLength.
    static std::optional<StyledText> parse(const common::String& markup);

    const std::vector<Run>& runs() const { return mRuns; }
    /// The runs' text together.
    common::String plainText() const;
    /// The runs as Pango markup, every text escaped (UTF-8).
    std::string pangoMarkup() const;

private:
    void append(const common::String& text, bool bold, bool italic, bool underline);

    std::vector<Run> mRuns;
};

}  // namespace app
