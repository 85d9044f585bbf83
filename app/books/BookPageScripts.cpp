// The scripts are kept piece by piece, exactly as they are run; the pieces are joined with
// nothing between them. Positions are page coordinates: the element's top plus the page's
// vertical scroll offset, so they do not depend on where the page was scrolled.

#include "books/BookPageScripts.h"

#include <string>

namespace app {

namespace {

template <std::size_t N>
common::String join(const char16_t* const (&pieces)[N]) {
    std::u16string text;
    for (const char16_t* piece : pieces) text += piece;
    return common::String(text);
}

constexpr const char16_t* kVersePositions[] = {
    u"(function getVersePositions() { ",
    u"var nodes = document.getElementsByTagName('div'); ",
    u"var yTop = 0; ",
    u"var yBottom = 0; ",
    u"var i; ",
    u"for (i = 0; i < nodes.length; i++) { ",
    u"  var id = nodes[i].id; ",
    u"  if (id != '') { ",
    u"    var rect = nodes[i].getBoundingClientRect(); ",
    u"    if (rect) {",
    u"      yTop    = rect.top + window.pageYOffset; ",
    u"      yBottom = rect.bottom + window.pageYOffset; ",
    u"      if (window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.addVersePosition) {",
    u"        try { window.webkit.messageHandlers.addVersePosition.postMessage({ id: id, yTop: yTop, yBottom: yBottom "
    u"}); } catch (e) {}",
    u"      }",
    u"    }",
    u"  }",
    u"}",
    u"if (window.webkit && window.webkit.messageHandlers && "
    u"window.webkit.messageHandlers.finishedUpdatingVersePositions) {",
    u"  try { window.webkit.messageHandlers.finishedUpdatingVersePositions.postMessage('Finished'); } catch (e) {}",
    u"}",
    u" })()",
};

constexpr const char16_t* kSectionHeadingPositions[] = {
    u"(function getSectionHeadingPositions() { ",
    u"var i = 1; ",
    u"var el = document.getElementById('s' + i); ",
    u"var yTop = 0; ",
    u"var yBottom = 0; ",
    u"while (el) {",
    u"  var rect = el.getBoundingClientRect();",
    u"  if (rect) {",
    u"    yTop    = rect.top + window.pageYOffset;",
    u"    yBottom = rect.bottom + window.pageYOffset;",
    u"    sId = 's' + i;",
    u"    if (window.webkit && window.webkit.messageHandlers && "
    u"window.webkit.messageHandlers.addSectionHeadingPosition) {",
    u"      try { window.webkit.messageHandlers.addSectionHeadingPosition.postMessage({ id: sId, yTop: yTop, yBottom: "
    u"yBottom }); } catch (e) {}",
    u"    }",
    u"  }",
    u"  i++;",
    u"  el = document.getElementById('s' + i); ",
    u"}",
    u" })()",
};

}  // namespace

const common::String& BookPageScripts::versePositions() {
    static const common::String script = join(kVersePositions);
    return script;
}

const common::String& BookPageScripts::sectionHeadingPositions() {
    static const common::String script = join(kSectionHeadingPositions);
    return script;
}

}  // namespace app
