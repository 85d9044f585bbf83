#pragma once

#include "rizezivor/parser/petal/PetalBookFiles.h"

#include <gumbo.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rizezivor {

/// Writes a tree read by gumbo back as HTML, keeping only what a book's page needs
/// (PetalAllowedMarkup: elements, attributes and addresses on its lists; an HTML element off
/// the list gives its content only) and leaving out what could run or ask another host for
/// anything (PetalActiveMarkup): scripts, frames and plug-ins with their content, refreshes,
/// links but to a style sheet of the book, styles whose CSS names a script's address or
/// another host (read as CSS reads it, common::CssReading, and an HTML style's text again as
/// written), event attributes, attributes holding a script's address, addresses leaving
/// the book (a link may also lead to a web page or a contact), and comments; the rules go by an
/// element's name, as the parser keeps some elements in SVG that a browser reads as HTML (a
/// style kept in SVG keeps its text only). What it writes reads the same in a browser and
/// holds nothing a later scan of its text could read otherwise: every tag is closed, attribute
/// values are quoted, text and values hold no "<", ">", "&" or quotation mark but as a
/// character reference, a style's text holds no "<" that could begin markup (PetalStyleText),
/// an xmp's text is written as a pre's and a link the parser put inside another is written as
/// the parser reads such tags back (the outer link ending before it). With the story page's rules it also leaves out what
/// the book does not show (PetalPageCleaner): its hidden blocks with all they hold, the
/// editor's attributes and class names of div, span and img elements, class attributes left
/// naming no class, attribute-less divs left holding only white space and lines of text left
/// holding only spaces and tabs.
class PetalTreeWriter {
public:
    enum class Rules { ActiveContent, StoryPage };

    /// Writes into `out`, at most `maxWritten` bytes (past them the writer stops: isOverBound());
    /// the book's files that its styles import and its <use>s draw from are checked among
    /// `files` (none by default: such a style or reference is left out).
    PetalTreeWriter(std::string& out, Rules rules, std::size_t maxWritten = std::string::npos,
                    const PetalBookFiles& files = kNoFiles)
        : mOut(out), mRules(rules), mMaxWritten(maxWritten), mFiles(files) {}

    void writeChildren(const GumboNode& parent, bool inForeign);
    /// True once what it wrote went past its bound; what it wrote is then cut short.
    bool isOverBound() const noexcept { return mOverBound; }
    /// True when what it wrote may read back as another tree: it wrote an element's content
    /// without the element (what a later tag closes then changes), or a part the parser moved
    /// or made again (out of a table, a formatting element reopened or split).
    bool mayReadBackOtherwise() const noexcept { return mReshaped; }

private:
    static const PetalBookFiles kNoFiles;

    /// How a node's text children are written: escaped, as a style's CSS, or escaped with the
    /// element children left out.
    enum class Text { Escaped, Style, TextOnly };

    /// An element being written: its children from `next` on are still to come, then its end
    /// tag (none for an element that gives its content only).
    struct Open {
        const GumboNode* node;
        bool foreign;
        Text text;
        unsigned int next = 0;
        std::string closingName = {};
        std::size_t start = 0;
        /// Where its content starts in the output.
        std::size_t contentStart = 0;
        /// The place in mOpen of the link open around it (mOpenLink as it opened).
        std::ptrdiff_t linkAround = -1;
    };

    void writeNode(const GumboNode& node, bool inForeign, Text text);
    /// Notes a part the parser moved or made again (mayReadBackOtherwise).
    void noteSourceOrder(const GumboNode& node);
    void writeText(std::string_view text, Text kind);
    /// Writes the element's start tag and opens it, or opens it for its content only, or leaves it out.
    void writeElement(const GumboNode& node, bool inForeign);
    void writeEnd(const Open& open);
    bool leavesOut(const GumboElement& element, const std::string& name, bool html) const;
    /// A style's CSS that names neither a script's address nor another host, and imports only
    /// sheets of the book that name neither (PetalBookFiles).
    bool isKeptStyle(std::string_view css) const;
    void writeAttributes(const GumboElement& element, const std::string& name);
    /// The value to write (the element's name in lower case): the same, the story page's
    /// cleaned class names, or none (false).
    bool keptValue(const std::string& element, const std::string& name, std::string& value) const;
    /// Takes back a div just written that has no attributes and holds only white space.
    void dropIfEmptyDiv(std::size_t start);
    /// Ends the link open since the last table cell or caption before a link inside it, as the
    /// parser reads such tags back: the elements open inside it end with it and open again.
    void endOpenLink();

    std::string& mOut;
    Rules mRules;
    std::vector<Open> mOpen;
    std::size_t mMaxWritten;
    const PetalBookFiles& mFiles;
    bool mOverBound = false;
    bool mReshaped = false;
    /// The furthest place in the text of a part written so far.
    unsigned int mLastRead = 0;
    /// The place in mOpen of the HTML link open since the last table cell or caption; -1 for none.
    std::ptrdiff_t mOpenLink = -1;
    /// Where this writer began: lines of text start after a line feed written since, or there.
    std::size_t mBegin = mOut.size();
};

} // namespace rizezivor
