#pragma once

#include "common/text/String.h"

#include <functional>
#include <vector>

namespace common {
class Styles;
}

namespace app {

/// The colour rules that restyle a page shown for a new colour theme: for each style of the
/// configuration that declares a colour or a background, one rule with its colour for the
/// pane's collection and book, then the backgrounds of the two kinds of page body. The rules
/// reach the page as data (the one JSON string encoder), never as script text; a selector or
/// a colour that could end its rule is left out. Plain logic, tested without a page.
class PaneThemeRules {
public:
    struct Rule {
        common::String selector;
        /// "color" or "background-color".
        common::String property;
        common::String value;
        bool operator==(const Rule& other) const = default;
    };
    /// The colour (background true: the background colour) of the named style for the pane;
    /// empty text when it has none.
    using StyleColour = std::function<common::String(const common::String& styleName, bool background)>;

    /// The rules in page order. Styles whose name starts with "ui." never become rules, nor
    /// "span.wj" (the words of Jesus) without red letters; without a collection only the two
    /// body rules are made. A body rule takes the pane background; the verse-by-verse body its
    /// own background when it has one.
    static std::vector<Rule> build(const common::Styles& styles, bool redLetters, bool hasCollection,
                                   const StyleColour& colourOf, const common::String& background,
                                   const common::String& verseByVerseBackground);
    /// The page script that adds the rules, in order, to the page's first style sheet (a page
    /// without style sheets stays as it is).
    static common::String script(const std::vector<Rule>& rules);

    /// A selector of the page's styles: element, class, id, pseudo-class and combinator
    /// characters only, nothing that could close the rule.
    static bool isSafeSelector(const common::String& selector);
    /// A colour as the configuration writes one: "#" and 3 to 8 hex digits, rgb()/rgba()/
    /// hsl()/hsla() of numbers, or a colour name.
    static bool isColourValue(const common::String& value);
};

}  // namespace app
