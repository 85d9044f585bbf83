#pragma once

// Element lists written to HTML for the element writer tests, and a tag counter that checks
// that every written part closes what it opens.

#include "rizezivor/library/Links.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rizezivor::pagetest {

/// A writer that opens the fields these tests set up or look at.
class ElementsWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    using DisplayWriter::mCollapsibleBlockFlags;
    using DisplayWriter::mMatchingBooksAndChapters;
    using DisplayWriter::mPageHasCollapsibleBlocks;
    using DisplayWriter::mPreviousDivStyle;
};

/// One element: marker, index text and content.
struct Item {
    const char16_t* marker;
    const char16_t* index;
    const char16_t* content;
};

inline std::shared_ptr<Elements> makeElements(std::initializer_list<Item> items, const char16_t* type = nullptr) {
    auto elements = std::make_shared<Elements>();
    for (const Item& item : items) {
        elements->add(std::make_shared<Element>(item.marker, item.index, item.content));
    }
    if (type) elements->setType(type);
    return elements;
}

/// A sidebar holding the elements, with an optional title.
inline std::shared_ptr<Sidebar> makeSidebar(std::initializer_list<Item> items, const char16_t* title = nullptr) {
    auto sidebar = std::make_shared<Sidebar>();
    for (const Item& item : items) sidebar->addElement(item.marker, item.index, item.content);
    if (title) sidebar->setTitle(title);
    return sidebar;
}

/// The text with the line separators taken out, as UTF-8, so expectations read as one line.
inline std::string flat(const common::String& html) {
    std::string text = html.toUtf8();
    std::string out;
    for (char c : text) {
        if (c != '\n' && c != '\r') out += c;
    }
    return out;
}

inline int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

/// Empty when every div, span, ol, ul, li, table and button is closed in order (a stack of
/// open tags); otherwise a description of the first fault.
inline std::string tagBalanceFault(const std::string& html) {
    static const std::vector<std::string> names{"div", "span", "ol", "ul", "li", "table", "tr", "td", "button"};
    std::vector<std::string> open;
    for (std::size_t at = html.find('<'); at != std::string::npos; at = html.find('<', at + 1)) {
        const bool closing = at + 1 < html.size() && html[at + 1] == '/';
        std::size_t nameStart = at + (closing ? 2 : 1);
        std::size_t nameEnd = nameStart;
        while (nameEnd < html.size() && std::isalpha(static_cast<unsigned char>(html[nameEnd]))) ++nameEnd;
        const std::string name = html.substr(nameStart, nameEnd - nameStart);
        bool tracked = false;
        for (const auto& n : names) tracked = tracked || n == name;
        if (!tracked) continue;
        if (!closing) {
            open.push_back(name);
        } else if (open.empty() || open.back() != name) {
            return "unexpected </" + name + "> at " + std::to_string(at) + " with " +
                   (open.empty() ? std::string("nothing") : "<" + open.back() + ">") + " open";
        } else {
            open.pop_back();
        }
    }
    if (!open.empty()) return std::to_string(open.size()) + " left open, innermost <" + open.back() + ">";
    return "";
}

/// A library with one collection and a two-chapter book, and a writer for them.
struct ElementsPage {
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<Book> book;
    std::shared_ptr<Chapter> chapter;
    std::unique_ptr<ElementsWriter> writer;
    Links links;

    explicit ElementsPage(common::ExportType type = common::ExportType::APP) {
        book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One.", u"\\c 2", u"\\p", u"\\v 1 Two."}));
        chapter = book->getChapter(1);
        writer = std::make_unique<ElementsWriter>(fixture.library, type);
    }

    /// The markup of the elements for the book's first chapter (or no chapter).
    common::String write(const Elements& elements, bool withChapter = true) {
        common::String sb(u"");
        writer->writeElements(elements, fixture.collection, book, withChapter ? chapter : nullptr, sb, links);
        return sb;
    }
    std::string writeFlat(std::initializer_list<Item> items, const char16_t* type = nullptr) {
        return flat(write(*makeElements(items, type)));
    }
};

} // namespace rizezivor::pagetest
