// The files of an illustrated book that its pages have the engine load (the sheets a style
// imports, the SVG documents a <use> draws from) are checked as the pages' own style and
// markup are, and only a file the page server would answer with is taken for one.

#include "rizezivor/parser/petal/PetalBookFiles.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

#include <string>

namespace rizezivor {
namespace {

using common::String;

// An opening tag only; whoever uses it appends the content and the closing tag. It declares the
// xlink prefix that some of the documents need, and its namespace addresses must not count as
// loads from a host, since shapes.svg is kept.
const std::string kSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\">";

// Builds a small book in memory whose sheets and drawings each show one reason to be kept or
// refused. The names are tied to the expectations in the tests, so changing a file's content can
// change what its row proves.
class PetalBookFilesTest : public ::testing::Test {
protected:
    void add(const char* name, const std::string& text) { mFiles.add(String::fromUtf8(name))->setContents(String::fromUtf8(text)); }

    void SetUp() override {
        add("book.css", "@import url(more/extra.css); p { color: red }");
        // Resolved from its own folder, the import means more/deeper.css; no deeper.css exists at
        // the top. The picture is not among the book's files, and the sheet is still kept.
        add("more/extra.css", "@import 'deeper.css'; q { background: url(pic.png) }");
        // The host stands only in a comment, where CSS loads nothing, so it must not cost the
        // sheet its place.
        add("more/deeper.css", "/* from http://example.org */ i { color: blue }");
        add("host.css", "@import url(\"/*\"); b { background: url(/*), url(http://host/a.png) }");
        add("imports-host.css", "@import url(host.css);");
        // The escape \2f is a slash and the space after it ends the escape, so the second address
        // reads //host/f.woff.
        add("font.css", "@font-face { src: url(fonts/f.woff), url(\\2f\\2f host/f.woff) }");
        // Imports itself, so the check has to come to an end on a cycle, and the sheet is kept.
        add("loop.css", "@import url(loop.css); u { color: green }");
        mFiles.add(String(u"hidden.css"))->setObfFilename(String(u"HIDDENCSS"));
        mFiles.getFromFilename(String(u"hidden.css"))->setContents(String(u"s { color: red }"));
        add("Upper.css", "s { color: red }");
        // Writes chain0 to chain9, each importing the next, with chain10 as the end. Starting at
        // chain3 takes 8 files and is kept; starting at chain2 takes 9 and is refused.
        for (int i = 0; i < 10; ++i) {
            add(("chain" + std::to_string(i) + ".css").c_str(), "@import url(chain" + std::to_string(i + 1) + ".css);");
        }
        add("chain10.css", "s { color: red }");

        // Gathers what a kept drawing may hold: metadata that names hosts, a fill from the
        // document itself, a relative picture, a use of another document in the book, and a link
        // to a web page, which loads nothing until it is followed.
        add("shapes.svg", "<?xml version=\"1.0\"?>" + kSvg +
                              "<metadata><rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">"
                              "<rdf:Description rdf:about=\"http://purl.org/dc/\"/></rdf:RDF></metadata>"
                              "<style>.a { fill: url(#g) }</style><symbol id=\"a\"><path d=\"M0 0h9\" "
                              "style=\"stroke:red\"/><image xlink:href=\"pic.png\"/><use href=\"parts.svg#b\"/>"
                              "</symbol><a href=\"https://example.org/\"><text>web</text></a></svg>");
        add("parts.svg", kSvg + "<g id=\"b\"><rect width=\"1\" height=\"1\"/></g></svg>");
        // Each entry carries a single reason for refusal, so a failing name points at one rule.
        // imports.svg and uses.svg are harmless in themselves and fall only through the file they
        // refer to.
        const struct {
            const char* name;
            std::string markup;
        } hostile[] = {
            {"image.svg", "<image href=\"http://host/a.png\"/>"},
            {"protocol.svg", "<image xlink:href=\"//host/a.png\"/>"},
            {"style.svg", "<style>@import url(http\\9://host/a.css);</style>"},
            {"imports.svg", "<style>@import url(host.css);</style>"},
            {"attribute.svg", "<rect style=\"fill:url(/*),url(http://host/p.svg#g)\"/>"},
            {"script.svg", "<script>alert(1)</script>"},
            {"foreign.svg", "<foreignObject><div xmlns=\"http://www.w3.org/1999/xhtml\">x</div></foreignObject>"},
            {"handler.svg", "<rect onload=\"alert(1)\"/>"},
            {"base.svg", "<g xml:base=\"http://host/\"><image href=\"a.png\"/></g>"},
            {"animation.svg", "<a><set attributeName=\"href\" to=\"http://host/\"/></a>"},
            {"uses.svg", "<use href=\"image.svg#x\"/>"},
            {"link.svg", "<a href=\"javascript:alert(1)\"><text>x</text></a>"},
        };
        for (const auto& h : hostile) add(h.name, kSvg + h.markup + "</svg>");
        // The instruction has to stand before the root element, so this document cannot be built
        // by the loop above; the same goes for the document type of the next one.
        add("sheet.svg", "<?xml-stylesheet href=\"http://host/a.css\"?>" + kSvg + "</svg>");
        add("entity.svg", "<!DOCTYPE svg [<!ENTITY h \"http://host\">]>" + kSvg + "<image href=\"&h;/a.png\"/></svg>");
        // The g element is never closed, which makes this malformed XML.
        add("broken.svg", kSvg + "<g></svg>");
    }

    common::FileInfoList mFiles;
};

TEST_F(PetalBookFilesTest, AStyleIsKeptWhenEverySheetItImportsIsTheBooksAndKept) {
    const PetalBookFiles files(mFiles);
    const struct {
        const char* css;
        bool kept;
    } cases[] = {
        {"@import url(book.css);", true},
        {"@import \"./book.css\" screen;", true},
        {"@import url(loop.css);", true},
        {"@import url(book.css?v=2#top);", true},
        {"@import url(chain2.css);", false},  // nine files deep, past the bound
        {"@import url(chain3.css);", true},
        {"@import url(host.css);", false},
        {"@import url(imports-host.css);", false},
        {"@import url(font.css);", false},
        {"@import url(missing.css);", false},
        {"@import url(hidden.css);", false},  // the page server holds it under another name
        {"@import url(upper.css);", false},   // nor this one in that letter case
        {"@import url(../book.css);", false},
        {"@import url(/book.css);", false},
        {"@import url(more//extra.css);", false},
        {"@import url(http://host/book.css);", false},
        {"p { color: red }", true},
        {"p { background: url(http\\9:/\\9/host/a.png) }", false},
    };
    for (const auto& c : cases) EXPECT_EQ(files.keepsStyle(c.css), c.kept) << c.css;
    // A sheet's own imports are read from its folder.
    EXPECT_TRUE(files.keepsStyle("@import url(deeper.css);", "more/"));
    // Without the folder the same import is sought at the top of the book, where there is no such
    // file.
    EXPECT_FALSE(files.keepsStyle("@import url(deeper.css);"));
    // Without the book's files nothing imported can be checked.
    EXPECT_FALSE(PetalBookFiles().keepsStyle("@import url(book.css);"));
    // Only imports need the file list; a style that refers to nothing is judged by its own text.
    EXPECT_TRUE(PetalBookFiles().keepsStyle("p { color: red }"));
}

TEST_F(PetalBookFilesTest, AUseIsKeptWhenTheDocumentItDrawsFromHoldsNothingThatRunsOrLeavesTheBook) {
    const PetalBookFiles files(mFiles);
    // A bare fragment points into the page itself, so no file is looked up.
    EXPECT_TRUE(files.keepsSvgUse("#a"));
    EXPECT_TRUE(files.keepsSvgUse("shapes.svg#a"));
    EXPECT_TRUE(files.keepsSvgUse("parts.svg"));
    // The last two share their file name with a drawing that is kept, which shows that the host
    // decides and not the name at the end.
    for (const char* refused : {"image.svg#x", "protocol.svg#x", "style.svg#x", "imports.svg#x", "attribute.svg#x",
                                "script.svg#x", "foreign.svg#x", "handler.svg#x", "base.svg#x", "animation.svg#x",
                                "uses.svg#x", "link.svg#x", "sheet.svg#x", "entity.svg#x", "broken.svg#x",
                                "missing.svg#x", "http://host/shapes.svg#a", "//host/shapes.svg#a"}) {
        EXPECT_FALSE(files.keepsSvgUse(refused)) << refused;
    }
    EXPECT_FALSE(PetalBookFiles().keepsSvgUse("shapes.svg#a"));
    EXPECT_TRUE(PetalBookFiles().keepsSvgUse("#a"));
}

} // namespace
} // namespace rizezivor
