#pragma once

#include "common/text/String.h"
#include "common/utils/HtmlParsedTree.h"
#include "rizezivor/parser/petal/PetalBookFiles.h"

namespace rizezivor {

/// Cleans the HTML of one page of an illustrated book for the reader: text blocks that the
/// book does not show are removed, editor attributes and class names dropped, and anything
/// that could run in the app's page (scripts, frames, plug-ins, refreshes, event attributes,
/// script addresses) taken out, all on the tree an HTML5 parser reads from the page, so that no
/// scan of the text reads the page otherwise than the engine does (PetalTreeWriter).
class PetalPageCleaner {
public:
    /// The page read by the parser and written back without hidden divs (with all they hold),
    /// the editor's attributes and class names, img sources that leave the book's folder,
    /// divs left empty, lines left empty and anything that could run or ask another host (the
    /// files its styles import and its <use>s draw from checked among the book's `files`);
    /// null when the reader of outside markup could not read it within its bounds, and then why
    /// in `outcome` when given.
    static common::String cleanPage(const common::String& html, const PetalBookFiles& files = PetalBookFiles(),
                                    common::HtmlParsedTree::Outcome* outcome = nullptr);
    /// The part of a page's body read by an HTML5 parser and written back without anything
    /// that could run (PetalActiveContent::cleanBodyPart); null when it cannot be read within
    /// the reader's bounds.
    static common::String removeActiveContent(const common::String& html);

    /// True for a relative address that stays inside the book's folder once percent-decoded.
    static bool isContainedSource(const common::String& source);
    /// True for a block the book does not show, by its class text; its names count in any
    /// letter case, as the class names cut do.
    static bool isDivHidden(const common::String& classText);
    static bool isClassNameHidden(const common::String& className);
    static bool isAttrHidden(const common::String& attributeName);
    /// The class value without the editor's class names, each cut with the one white space
    /// character after it.
    static common::String withoutHiddenClassNames(const common::String& value);
};

} // namespace rizezivor
