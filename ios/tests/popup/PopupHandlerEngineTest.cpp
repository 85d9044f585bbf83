// A chapter page of the platform writer in the real web engine: tapping a note, a cross
// reference and a glossary word sends link codes, and the handler decides each of them as the
// popup the reader tapped, with the links the writer filled for that page.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "ios/tests/popup/PopupFixture.h"

#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/GlossaryEntry.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

using common::String;
using common::testing::PageProbe;

class PopupHandlerEngineTest : public common::testing::EngineTestBase {};

TEST_F(PopupHandlerEngineTest, TappedCodesAreDecidedAsThePopupsTheyShow) {
    popuptest::PopupFixture fixture;
    auto& collection = fixture.page.collection;
    for (const char16_t* name : {u"show-footnotes", u"show-cross-refs", u"show-scripture-refs",
                                 u"show-glossary-words"}) {
        collection->getFeatures().setBooleanValue(name, true);
        fixture.page.library->getConfig().getFeatures().setBooleanValue(name, true);
    }
    collection->getGlossary().addEntry(u"ark");
    auto book = fixture.page.addBook(rizezivor::pagetest::usfm({
        u"\\id EXO",
        u"\\h Exodus",
        u"\\c 1",
        u"\\p",
        u"\\v 1 Noah built an \\w ark\\w* of wood.\\f + \\fr 1:1 \\ft Footnote about the wood.\\f*",
        u"\\v 2 The rain came.\\x - \\xo 1:2 \\xt Gen 2:1\\x*",
    }));
    auto chapter = book->getChapter(1);
    ASSERT_NE(chapter, nullptr);
    const String page = fixture.writer->getHtmlForChapter(collection, book, chapter);
    rizezivor::Links& pageLinks = chapter->getLinks();

    PageProbe probe;
    const int load = probe.load(page);
    const int hrefs = probe.eval("Array.from(document.querySelectorAll('a[href]')).map(a => a.getAttribute('href')).join(' ')");
    for (const char* selector : {"a[href^='F-']", "a[href^='X-']", "a[href^='G-']"}) probe.tap(selector);
    probe.waitForNavigations(3);
    const auto run = probe.run();
    ASSERT_TRUE(run.isDone()) << run.describe();
    const auto codes = run.getCodesOfPage(load);
    ASSERT_EQ(codes.size(), 3u) << run.getValue(hrefs) << "\n" << run.describe();

    std::map<std::string, std::string> htmlByType;
    for (const std::string& code : codes) {
        rizezivor::Links popupLinks;
        // The pane hands over the whole navigation address.
        auto result = fixture.handler->shouldOverrideUrlLoading(String::fromUtf8(probe.getBaseUrl() + code),
                                                                pageLinks, popupLinks, true);
        htmlByType[result.getAnnotationType().toUtf8()] = result.getHtml().toUtf8();
    }
    ASSERT_EQ(htmlByType.size(), 3u);
    EXPECT_NE(htmlByType["footnote"].find("Footnote about the wood."), std::string::npos) << htmlByType["footnote"];
    EXPECT_NE(htmlByType["crossRef"].find("Gen 2:1"), std::string::npos) << htmlByType["crossRef"];
    EXPECT_NE(htmlByType["glossary"].find("<body class=\"glossary\">"), std::string::npos) << htmlByType["glossary"];
}

}  // namespace
