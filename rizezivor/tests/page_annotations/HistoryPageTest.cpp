/*
 * Checks the HTML page that lists the places visited in the library. Tests fill a History with
 * references, dated or not, have HistoryDisplayWriter turn it into a page, and search the result
 * for exact fragments, their offsets or their absence. The inherited fixture holds one collection,
 * C01, with Genesis; whatever a test needs beyond that, such as more collections, names, styles or
 * the layout direction, goes into the library before the page is written.
 */
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/page_annotations/ReaderPageTestSupport.h"
#include "rizezivor/writer/HistoryDisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/text/String.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rizezivor {
namespace {

using common::String;

using readerpages::pageHas;

class HistoryPageTest : public readerpages::ReaderPageTest {
protected:

    void add(History& history, const char16_t* reference, bool dated = true) {
        // Dated items all carry the same moment, so the order of the entries on a page follows
        // from the order of adding and not from the dates.
        history.addItem(dated ? History::getDateFromString(u"2024-03-05 07:09:00") : std::nullopt,
                        std::make_shared<Reference>(String(reference)));
    }

    std::string page(const History& history) {
        HistoryDisplayWriter writer(fixture.library);
        const std::string html = writer.getHtmlForHistory(history).toUtf8();
        // Unbalanced markup is reported without ending the test, so the page is still returned and
        // the caller's own checks run as well.
        for (const auto& problem : common::testing::findUnbalancedMarkup(html)) ADD_FAILURE() << problem;
        return html;
    }

};

TEST_F(HistoryPageTest, AnEmptyHistorySaysSo) {
    const std::string html = page(History());
    EXPECT_TRUE(pageHas(html, "<body class=\"history\">"));
    EXPECT_TRUE(pageHas(html, "<div class=\"history-message-none\">There is no history</div>"));
    EXPECT_TRUE(pageHas(html, "<div class=\"history-message-none-info\">Items will be added here as you select different "
                          "books and chapters.</div>"));
    // The search includes the class attribute because the page's style rules name
    // history-item-block even when there are no entries.
    EXPECT_FALSE(pageHas(html, "class=\"history-item-block\""));
    // The click script is part of the page even with nothing to click on.
    EXPECT_TRUE(pageHas(html, "function onClickItem(event)"));
}

TEST_F(HistoryPageTest, NewestFirstWithEachEntrysPositionAsItsId) {
    History history;
    add(history, u"C01|GEN.1.1");
    add(history, u"C01|XYZ.2");  // a book the collection lacks: its code stands for its name
    add(history, u"C01|GEN.1", false);
    add(history, u"");            // no book: no display text, no entry
    add(history, u"C01|GEN.1.3");
    HistoryDisplayWriter writer(fixture.library);
    const std::string html = page(history);
    // Gives the offset of an entry's opening tag, so comparing two offsets tells which entry comes
    // first on the page.
    const auto at = [&](const std::string& id) { return html.find("<div id=\"" + id + "\" class=\"history-item-block\">"); };
    // Ids count from the oldest item at 0, so the newest, 4, stands nearest the top.
    ASSERT_NE(at("4"), std::string::npos);
    EXPECT_LT(at("4"), at("2"));
    EXPECT_LT(at("2"), at("1"));
    EXPECT_LT(at("1"), at("0"));
    EXPECT_EQ(at("3"), std::string::npos) << "the item without a place is left out, the others keep their positions";
    // The block carries a class for the collection and one for the book, so that styles can
    // address either. The expected wording comes from the writer's own formatReference.
    EXPECT_TRUE(pageHas(html, "<div class=\"history-item-reference history-item-reference-bcC01 "
                          "history-item-reference-bcC01-bkGEN\">\n" +
                              writer.formatReference(Reference(String(u"C01|GEN.1.1"))).toUtf8() + "\n</div>"));
    // The date 2024-03-05 07:09:00 is shown day first, with a short month name and without the
    // seconds.
    EXPECT_TRUE(pageHas(html, "<div class=\"history-item-date history-align-right\">\n05 Mar 2024 | 07:09\n</div>"));
    // One collection: no collection lines; the undated item has no date line.
    EXPECT_FALSE(pageHas(html, "history-item-book-collection\">"));
    // Entry 1 follows entry 2 on the page, so the piece between their offsets is the whole block
    // of the undated item.
    const std::size_t undated = at("2");
    EXPECT_EQ(html.substr(undated, at("1") - undated).find("history-item-date"), std::string::npos);
}

TEST_F(HistoryPageTest, SeveralCollectionsNameTheirEntries) {
    // The angle brackets show that a collection name is escaped before it goes into the page.
    fixture.collection->getName().addOrModify(u"default", u"World <English> Bible");
    auto second = fixture.library->addBookCollection(u"C02");
    fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 a"}), second.get());
    History history;
    add(history, u"C01|GEN.1.1");
    add(history, u"C02|GEN.1.1");   // a collection without a name
    add(history, u"C77|GEN.1.1");   // no such collection: no display text, no entry
    const std::string html = page(history);
    EXPECT_TRUE(pageHas(html, "<div class=\"history-item-book-collection\">World &lt;English&gt; Bible</div>"));
    // First and last match at the same offset mean exactly one collection line: C02 has no name,
    // so its entry goes without.
    EXPECT_EQ(html.find("history-item-book-collection\">"), html.rfind("history-item-book-collection\">"));
    // The nameless collection loses only its name line, not its entry; the unknown C77 loses the
    // entry itself.
    EXPECT_TRUE(pageHas(html, "<div id=\"1\" class=\"history-item-block\">"));
    EXPECT_FALSE(pageHas(html, "<div id=\"2\""));
    EXPECT_TRUE(pageHas(html, "div.history-item-reference-bcC02 {"));
}

TEST_F(HistoryPageTest, RightToLeftLayoutAlignsTheDateLeft) {
    struct Case {
        std::optional<long long> direction;
        const char* position;
    };
    // Only 1 moves the date to the left. Other numbers and a value that was never set keep it on
    // the right.
    for (const Case& c : {Case{1, "history-align-left"}, Case{0, "history-align-right"},
                          Case{2, "history-align-right"}, Case{std::nullopt, "history-align-right"}}) {
        // Each case gets a library of its own, so a direction set by one case cannot reach the
        // next, and the unset case is truly unset.
        pagetest::PageFixture local = pagetest::PageFixture::make();
        local.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 a"}));
        if (c.direction) {
            local.library->getConfig().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION,
                                                                    static_cast<int>(*c.direction));
        }
        History history;
        add(history, u"C01|GEN.1.1");
        HistoryDisplayWriter writer(local.library);
        EXPECT_TRUE(pageHas(writer.getHtmlForHistory(history).toUtf8(),
                        std::string("<div class=\"history-item-date ") + c.position + "\">"))
            << c.position;
    }
}

TEST_F(HistoryPageTest, StylesButHeadingsAndInterfaceStylesAndBooksOfTheirOwn) {
    auto& styles = fixture.library->getConfig().getStyles();
    auto heading = std::make_shared<common::Style>(String(u""));
    // The two marker colours occur nowhere else, so finding one in the page would mean that its
    // style was written out.
    heading->setDeclarations(u"color: heading-marker;");
    styles.add(heading);
    auto interface = std::make_shared<common::Style>(String(u"div.ui-thing"));
    interface->setCategory(u"ui");
    interface->setDeclarations(u"color: interface-marker;");
    styles.add(interface);
    auto exodus = fixture.addBook(pagetest::usfm({u"\\id EXO", u"\\h Exodus", u"\\c 1", u"\\v 1 a"}));
    // Exodus gives up the default styles and so gets a rule under its own class, while Genesis
    // keeps them and gets none.
    exodus->getStylesInfo().setUseDefaults(false);
    // An empty history is enough here, as the style rules do not depend on the entries.
    const std::string html = page(History());
    EXPECT_TRUE(pageHas(html, "div.history-item-block {"));
    EXPECT_TRUE(pageHas(html, "div.history-item-reference-bcC01 {"));
    EXPECT_TRUE(pageHas(html, "div.history-item-reference-bcC01-bkEXO {"));
    EXPECT_FALSE(pageHas(html, "div.history-item-reference-bcC01-bkGEN {"));
    EXPECT_FALSE(pageHas(html, "heading-marker"));
    EXPECT_FALSE(pageHas(html, "interface-marker"));
}

} // namespace
} // namespace rizezivor
