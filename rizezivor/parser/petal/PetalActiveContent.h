#pragma once

#include "common/text/String.h"
#include "common/utils/HtmlParsedTree.h"
#include "rizezivor/parser/petal/PetalBookFiles.h"

namespace rizezivor {

/// Takes out of an illustrated book's HTML everything that could run in the app's page: the
/// text is read by the reader of outside markup (common::HtmlParsedTree, gumbo) as a browser
/// reads it, within its bounds, and the parser's tree written back as HTML without scripts,
/// frames and plug-ins (with their content), refreshes, event attributes, attributes holding a
/// script address ("javascript:", "vbscript:", "data:text/html", also in a style's CSS) and
/// comments (PetalTreeWriter). What is written back reads the same in a browser, and the same
/// to a later scan of its text.
class PetalActiveContent {
public:
    /// Deepest nesting of elements read (HtmlParsedTree::kMaxDepth): the parser's time grows
    /// with the depth, and real pages nest some tens deep.
    static const int kMaxNesting;

    /// A part of a page's body, read as the content of a body element; null when the reader
    /// could not read it within its bounds (too deep, or a tree too large for its text), and
    /// then why in `outcome` when given.
    static common::String cleanBodyPart(const common::String& html,
                                        common::HtmlParsedTree::Outcome* outcome = nullptr);
    /// A story page, as cleanBodyPart, and without what the book does not show (the story
    /// page's rules of PetalTreeWriter), all on the parser's tree; the files its styles import
    /// and its <use>s draw from are checked among the book's `files`.
    static common::String cleanStoryPage(const common::String& html, const PetalBookFiles& files = PetalBookFiles(),
                                         common::HtmlParsedTree::Outcome* outcome = nullptr);
    /// A page's head ("<head>...</head>"): what a browser reads as the head's content, in a
    /// plain "<head>" element; anything a browser moves out of the head is left out. Null when
    /// the reader could not read it within its bounds.
    static common::String cleanHead(const common::String& html, const PetalBookFiles& files = PetalBookFiles(),
                                    common::HtmlParsedTree::Outcome* outcome = nullptr);
};

} // namespace rizezivor
