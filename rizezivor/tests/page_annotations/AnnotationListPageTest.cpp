/*
 * Tests the HTML page that lists a reader's notes, highlights and bookmarks. The tests build
 * annotations, put them in a list and let a writer turn the list into one page, whose text is then
 * searched or compared piece by piece. An entry's place in the list becomes its number in the
 * page, so sorting has to come before writing. The writer works from the fixture's library, whose
 * books, styles, features and theme the tests set up before a page is made.
 */
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/page_annotations/ReaderPageTestSupport.h"
#include "rizezivor/tests/plans/PlanTestSupport.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::findUnbalancedMarkup;

using readerpages::pageCount;
using readerpages::pageHas;

/// A link of a menu's template, as a menu item the arrows reach.
std::string item(const char* code, const char* text) {
    // The trailing line break belongs to the expected text, because the template checks join
    // several items into one exact string. The tabindex of -1 keeps a link out of the Tab order
    // while script can still move the focus to it.
    return std::string("<a href=\"") + code + "\" role=\"menuitem\" tabindex=\"-1\">" + text + "</a>\n";
}

/// A note entry's menu button up to its picture: a named button that opens a menu.
std::string menuButton(const std::string& id) {
    // The text stops before the picture, so a caller can either append the exact image tag or
    // leave the picture unchecked. The template name is fixed to the one for notes, so this helper
    // does not fit highlights or bookmarks.
    return "<button type=\"button\" class=\"dropbtn\" aria-label=\"Actions\" aria-haspopup=\"menu\" aria-expanded=\"false\" "
           "onclick=\"onShowDropdownMenu('" + id + "', 'menu-links-note')\">";
}

class AnnotationListPageTest : public readerpages::ReaderPageTest {
protected:

    // A null reference or text leaves that part of the annotation unset, which is how the tests
    // get entries without a reference line or without text. The reference is given in its text
    // form, such as "C01|GEN.1.1" for collection, book, chapter and verse.
    std::shared_ptr<Annotation> make(const AnnotationType& type, const char16_t* reference, const char16_t* text) {
        auto annotation = std::make_shared<Annotation>(type);
        if (reference) annotation->setReference(std::make_shared<Reference>(String(reference)));
        if (text) annotation->setText(String(text));
        return annotation;
    }

    // The type does not filter the entries: a list that mixes a highlight, notes and a bookmark
    // still shows all four under the default NOTE. To show one type only, the list has to go
    // through the writer's filter first.
    std::string page(const std::vector<std::shared_ptr<Annotation>>& entries,
                     const std::optional<AnnotationType>& type = AnnotationType::NOTE) {
        auto list = std::make_shared<Annotations>();
        for (const auto& entry : entries) list->add(entry);
        AnnotationsDisplayWriter writer(fixture.library);
        const std::string html = writer.getHtmlForAnnotations(list, type).toUtf8();
        // Markup problems are reported without ending the test, so the page is still returned and
        // the caller's own checks run as well.
        for (const auto& problem : findUnbalancedMarkup(html)) ADD_FAILURE() << problem;
        return html;
    }

};

TEST_F(AnnotationListPageTest, AnEmptyListSaysSoForItsType) {
    struct Case {
        std::optional<AnnotationType> type;
        const char* none;
        const char* info;
    };
    const Case cases[] = {
        {AnnotationType::NOTE, "You do not have any notes",
         "To add one, tap on a verse, press the Note button and type the note."},
        {AnnotationType::HIGHLIGHT, "You do not have any highlights",
         "To add one, tap on a verse, press the Highlight button and select a color."},
        {AnnotationType::BOOKMARK, "You do not have any bookmarks",
         "To add one, tap on a verse and press the Bookmark button."},
        {AnnotationType::NONE, "", ""},
        {std::nullopt, "", ""},
    };
    // With NONE or no type at all the two message blocks are still written, only with nothing in
    // them, so the page keeps the same structure for all five cases.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.none);
        const std::string html = page({}, c.type);
        EXPECT_TRUE(pageHas(html, std::string("<div class=\"annotation-message-none\">") + c.none + "</div>"));
        EXPECT_TRUE(pageHas(html, std::string("<div class=\"annotation-message-none-info\">") + c.info + "</div>"));
        // The closing quote in the search text matters: it matches the end of a class attribute
        // but not the style rule "div.annotation-item-block {", which the page's style sheet also
        // holds.
        EXPECT_FALSE(pageHas(html, "annotation-item-block\""));
        EXPECT_TRUE(pageHas(html, "function hideAnnotation(id)"));
        EXPECT_TRUE(pageHas(html, "<body class=\"annotations\">"));
    }
    // A null list (the lookups give none rather than an empty list) is an empty list.
    AnnotationsDisplayWriter writer(fixture.library);
    EXPECT_TRUE(pageHas(writer.getHtmlForAnnotations(nullptr, AnnotationType::NOTE).toUtf8(), "You do not have any notes"));
}

TEST_F(AnnotationListPageTest, EntriesAreNumberedInListOrderWithTheirMarksMenusAndContent) {
    auto highlight = make(AnnotationType::HIGHLIGHT, u"C01|GEN.1.1", u"In the beginning");
    highlight->setColor(u"3");
    auto note = make(AnnotationType::NOTE, u"C01|GEN.1.1", u"a~b\nc <b>bold</b>");
    note->setDateModified(Annotation::dateFromString(u"2024-03-05 07:09:00"));
    auto bookmark = make(AnnotationType::BOOKMARK, nullptr, nullptr);
    bookmark->setTitle(u"Start");
    auto lost = make(AnnotationType::NOTE, u"NOPE|GEN.1.1", u"lost");
    lost->setTitle(u"t");
    // The feature is switched off before the page is written so that the Share link is absent from
    // both templates; the link count further down depends on this.
    fixture.library->getConfig().getFeatures().setBooleanValue(u"annotation-share", false);
    const std::string html = page({highlight, note, bookmark, lost});

    // Each entry's menu button names the links its menu gets: notes also offer Edit.
    const char* links[] = {"menu-links", "menu-links-note", "menu-links", "menu-links-note"};
    // The loop index is the expected element id, and the button passes that same id to the script
    // along with the name of the template to use. The id and the template name are the only things
    // that differ between these buttons.
    for (int n = 0; n < 4; ++n) {
        const std::string id = std::to_string(n);
        EXPECT_TRUE(pageHas(html, "<div id=\"" + id + "\" class=\"annotation-item-block\">")) << id;
        EXPECT_TRUE(pageHas(html, "onclick=\"onShowDropdownMenu('" + id + "', '" + links[n] + "')\"")) << id;
    }
    EXPECT_LT(html.find("id=\"0\""), html.find("id=\"1\""));
    // The links are written once, in the page's two templates; Share only with the feature.
    EXPECT_TRUE(pageHas(html, "<template id=\"menu-links\">\n" + item("I-", "View") + item("D-", "Delete") + "</template>"));
    EXPECT_TRUE(pageHas(html, "<template id=\"menu-links-note\">\n" + item("I-", "View") + item("E-", "Edit") +
                                  item("D-", "Delete") + "</template>"));
    // Two links in the general template and three in the one for notes make five. A link written
    // inside any of the four entries would raise the count.
    EXPECT_EQ(pageCount(html, "<a href="), 5) << "no entry holds links of its own";
    EXPECT_FALSE(pageHas(html, "class=\"dropdown-content\"")) << "an entry's menu is made when it opens";
    // The color value "3" becomes the class "hlp3", so a highlight shows a color patch where the
    // note and the bookmark show a picture.
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-color hlp3 annotation-float-left\"></div>"));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-icon annotation-float-left\"><span><img src=\"ic_note_24_black.png\""));
    EXPECT_TRUE(pageHas(html, "<img src=\"ic_bookmark_24_red.png\""));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-menu annotation-float-right\">"));

    // The expected reference comes from the writer's own formatter, so this test checks where the
    // text is placed and not how the fixture's book is named.
    const String genesis = AnnotationsDisplayWriter(fixture.library).formatReference(Reference(String(u"C01|GEN.1.1")));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-reference annotation-item-reference-bcC01 "
                          "annotation-item-reference-bcC01-bkGEN\">" + genesis.toUtf8() + "</div>"));
    // Three conversions are seen at once: "~" becomes a non-breaking space, the line break becomes
    // a br tag, and the angle brackets typed by the user are escaped, so they show as text instead
    // of acting as markup.
    EXPECT_TRUE(pageHas(html, "annotation-item-text-bcC01-bkGEN\">a&nbsp;b<br/>c &lt;b&gt;bold&lt;/b&gt;</div>"));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-date annotation-align-right\">05 Mar 2024</div>"));
    // Only the note was given a modified date, so exactly one entry has a date line; the others
    // have none, not even an empty one.
    EXPECT_EQ(pageCount(html, "<div class=\"annotation-item-date "), 1);
    // Without a reference: no reference line, no collection or book in the classes.
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-title\">Start</div>"));
    // A collection the library does not know: an empty reference line, an empty collection id.
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-reference annotation-item-reference-bc-bkGEN\"></div>"));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-title annotation-item-title-bc-bkGEN\">t</div>"));
    // The content block is written for the four entries alike, including the bookmark that has
    // only a title.
    EXPECT_EQ(pageCount(html, "annotation-item-content-block\">"), 4);
}

TEST_F(AnnotationListPageTest, LayoutThemeAndFeatureChangeThePage) {
    // The configuration is fetched from the library again at each use and returned by reference,
    // so the settings below change the library itself and not a copy.
    auto config = [&]() -> Config& { return fixture.library->getConfig(); };
    // With this value the sides are mirrored: the icon and the color patch float right, the menu
    // floats left and the date is aligned left. The page with default settings in the test above
    // has them the other way round.
    config().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    config().getFeatures().setBooleanValue(u"annotation-share", true);
    // The theme selects the picture files by name, so "ic_note_24_black.png" on the default page
    // becomes "ic_note_24_white.png" here. It has to be set before the page is written.
    config().setCurrentColorTheme(u"Dark");
    auto note = make(AnnotationType::NOTE, u"C01|GEN.1.1", u"x");
    note->setDateModified(Annotation::dateFromString(u"2024-03-05 07:09:00"));
    auto highlight = make(AnnotationType::HIGHLIGHT, nullptr, u"y");
    highlight->setColor(u"1");
    const std::string html = page({note, highlight});
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-icon annotation-float-right\"><span><img src=\"ic_note_24_white.png\""));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-color hlp1 annotation-float-right\">"));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-menu annotation-float-left\">"));
    EXPECT_TRUE(pageHas(html, "src=\"ic_dots_vertical_24_white.png\""));
    EXPECT_TRUE(pageHas(html, "<div class=\"annotation-item-date annotation-align-left\">"));
    EXPECT_TRUE(pageHas(html, ".dropdown-content { display: none; position: absolute; left: 12px; font-family: system;"));
    // The two entries do not add to the count, because Share is written once in each template and
    // not in the entries.
    EXPECT_EQ(pageCount(html, item("S-", "Share")), 2) << "in both templates";
    // One order in both menus: Share keeps its row, Edit comes after it and Delete is last.
    EXPECT_TRUE(pageHas(html, "<template id=\"menu-links\">\n" + item("I-", "View") + item("S-", "Share") +
                                  item("D-", "Delete") + "</template>"));
    EXPECT_TRUE(pageHas(html, "<template id=\"menu-links-note\">\n" + item("I-", "View") + item("S-", "Share") +
                                  item("E-", "Edit") + item("D-", "Delete") + "</template>"));

    AnnotationsDisplayWriter writer(fixture.library);
    // The page for a single note follows the same layout and theme. Its edit link carries a
    // number, "A-0", whereas the links in the shared templates end at the dash.
    const std::string note_page = writer.getHtmlForNote(*note).toUtf8();
    EXPECT_TRUE(pageHas(note_page, "annotation-edit-button annotation-float-left\"><a href=\"A-0\"><img src=\"ic_edit_24_white.png\""));
}

TEST_F(AnnotationListPageTest, TheStyleSheetHoldsTheConfiguredStylesButHeadingsAndInterfaceStyles) {
    auto& styles = fixture.library->getConfig().getStyles();
    auto heading = std::make_shared<common::Style>(String(u""));
    // The declarations are marker texts that occur in no other style, so finding one in the page
    // can only mean that this style was written out. Both styles are added before the page is
    // made.
    heading->setDeclarations(u"color: heading-marker;");
    styles.add(heading);
    auto interface = std::make_shared<common::Style>(String(u"div.ui-thing"));
    interface->setCategory(u"UI");
    interface->setDeclarations(u"color: interface-marker;");
    styles.add(interface);
    const std::string html = page({make(AnnotationType::NOTE, nullptr, u"x")});
    // These three rules show that the sheet is not simply empty, which would let the checks for
    // absent markers pass for the wrong reason. The last one is a rule of a single collection.
    EXPECT_TRUE(pageHas(html, "div.annotation-item-block {"));
    EXPECT_TRUE(pageHas(html, "div.hlp3 {"));
    EXPECT_TRUE(pageHas(html, "div.annotation-item-title-bcC01 {"));
    EXPECT_FALSE(pageHas(html, "-bkGEN {")) << "a book that uses the default styles has no rules of its own";
    EXPECT_FALSE(pageHas(html, "heading-marker"));
    EXPECT_FALSE(pageHas(html, "interface-marker"));
    // The writer's built-in rules must appear word for word, so a rule added to that array is
    // covered here without a change to the test.
    for (const char16_t* rule : AnnotationsDisplayWriter::ANNOTIATION_CSS) EXPECT_TRUE(pageHas(html, String(rule).toUtf8()));
    EXPECT_TRUE(pageHas(html, ".hidden { display: none; }"));
}

TEST_F(AnnotationListPageTest, PickingAndOrderingKeepTheListsOrder) {
    auto a = make(AnnotationType::NOTE, nullptr, u"a");
    auto b = make(AnnotationType::HIGHLIGHT, nullptr, u"b");
    auto c = make(AnnotationType::NOTE, nullptr, u"c");
    auto untyped = make(AnnotationType::NOTE, nullptr, u"d");
    // This entry was created as a note and then loses its type, so it must drop out of the notes
    // and be found only by asking for no type.
    untyped->setType(std::nullopt);
    auto list = std::make_shared<Annotations>();
    for (const auto& entry : {a, b, c, untyped}) list->add(entry);
    AnnotationsDisplayWriter writer(fixture.library);
    // NONE means no sorting, so the two notes come back in the order in which the input list holds
    // them. The result is a separate list, but its entries are the same objects, as the pointer
    // comparisons show.
    auto notes = writer.filterAndSortAnnotations(list, AnnotationType::NOTE, AnnotationSortOrder::NONE);
    ASSERT_EQ(notes->size(), 2);
    EXPECT_EQ(notes->get(0), a);
    EXPECT_EQ(notes->get(1), c);
    EXPECT_EQ(list->size(), 4) << "the input list stays as it was";
    // No type means "entries without a type" here and not "entries of all types": the first match
    // is the last entry of the input.
    EXPECT_EQ(writer.filterAnnotations(list, std::nullopt)->get(0), untyped);
    // A null input gives an empty list and not a null pointer, so the result can be used straight
    // away.
    EXPECT_TRUE(writer.filterAndSortAnnotations(nullptr, AnnotationType::NOTE, AnnotationSortOrder::COLOR)->isEmpty());
    // Another order of the same list gives the entries other numbers.
    writer.sortAnnotations(*notes, AnnotationSortOrder::COLOR);
    c->setColor(u"1");
    a->setColor(u"2");
    writer.sortAnnotations(*notes, AnnotationSortOrder::COLOR);
    EXPECT_EQ(notes->get(0), c);
    const std::string html = writer.getHtmlForAnnotations(notes, AnnotationType::NOTE).toUtf8();
    EXPECT_LT(html.find(">c</div>"), html.find(">a</div>"));
}

// Entries of three collections, the collections alternating from one entry to the next and a
// book of the same id in each: every entry keeps its own collection's book name, class names and
// book order, its number and its menu, whatever entry came before it.
TEST_F(AnnotationListPageTest, EntriesOfThreeCollectionsKeepTheirOwnCollectionsNamesClassesAndOrder) {
    // A null collection stands for the fixture's own collection, C01. Each book gets a name that
    // tells its collection apart from the others, so a name taken from the wrong one shows up in
    // the reference text.
    auto book = [&](const char16_t* idLine, const char16_t* name, BookCollection* into) {
        fixture.addBook(pagetest::usfm({idLine, u"\\c 1", u"\\v 1 In"}), into)->setName(String(name));
    };
    fixture.collection->getBook(u"GEN")->setName(u"Genesis");
    book(u"\\id EXO", u"Exodus", nullptr);
    // C02 gets Exodus before Genesis, the reverse of C01. The same book id thus has a different
    // place in each of the two collections, and an order worked out from the wrong one would be
    // visible.
    auto second = fixture.library->addBookCollection(u"C02");
    book(u"\\id EXO", u"Exodus Two", second.get());
    book(u"\\id GEN", u"Genesis Two", second.get());
    auto third = fixture.library->addBookCollection(u"C03");
    book(u"\\id GEN", u"Genesis Three", third.get());
    // Neighboring entries come from different collections, so a writer that carried over a name, a
    // class or a book place from the entry before would give wrong text.
    const std::vector<std::shared_ptr<Annotation>> entries = {
        make(AnnotationType::NOTE, u"C02|EXO.2.1", u"n0"), make(AnnotationType::NOTE, u"C01|GEN.1.1", u"n1"),
        make(AnnotationType::NOTE, u"C02|GEN.1.1", u"n2"), make(AnnotationType::NOTE, u"C03|GEN.1.1", u"n3"),
        make(AnnotationType::NOTE, u"C01|EXO.2.1", u"n4"), make(AnnotationType::NOTE, u"C01|GEN.1.2", u"n5"),
        make(AnnotationType::NOTE, u"NOPE|GEN.1.1", u"n6"),
    };
    auto list = std::make_shared<Annotations>();
    for (const auto& entry : entries) list->add(entry);
    AnnotationsDisplayWriter writer(fixture.library);
    auto sorted = writer.filterAndSortAnnotations(list, AnnotationType::NOTE, AnnotationSortOrder::REFERENCE);
    const std::string html = writer.getHtmlForAnnotations(sorted, AnnotationType::NOTE).toUtf8();
    for (const auto& problem : findUnbalancedMarkup(html)) ADD_FAILURE() << problem;

    // By each book's place in its own collection: an unknown collection's book has none and comes
    // first, then the first books (C01 and C03 Genesis, C02 Exodus), then the second ones.
    struct Expected {
        const char* text;
        const char* collection;
        const char* book;
        const char* reference;
    };
    // After the book's place come chapter and verse: n1 and n3 are both at 1:1 and keep their list
    // order, then n5 at 1:2, then n0 at 2:1. The collection is not a sort key, so an entry of C03
    // stands between two of C01.
    const Expected expected[] = {
        {"n6", "", "GEN", ""},
        {"n1", "C01", "GEN", "Genesis 1:1"},
        {"n3", "C03", "GEN", "Genesis Three 1:1"},
        {"n5", "C01", "GEN", "Genesis 1:2"},
        {"n0", "C02", "EXO", "Exodus Two 2:1"},
        {"n2", "C02", "GEN", "Genesis Two 1:1"},
        {"n4", "C01", "EXO", "Exodus 2:1"},
    };
    std::size_t at = 0;
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        const Expected& e = expected[n];
        SCOPED_TRACE(e.text);
        const std::string id = std::to_string(n);
        const std::string suffix = std::string("-bc") + e.collection + "-bk" + e.book;
        // For an unknown collection the class that names only the collection is left out, while
        // the combined class stays with an empty id, as in "-bc-bkGEN".
        const std::string collectionClass = *e.collection ? std::string(" annotation-item-reference-bc") + e.collection : "";
        const std::string block = "<div id=\"" + id + "\" class=\"annotation-item-block\">\n"
            "<div class=\"annotation-item-icon annotation-float-left\"><span><img src=\"ic_note_24_black.png\"/></span></div>\n"
            "<div class=\"annotation-item-menu annotation-float-right\">\n"
            + menuButton(id);
        // The search starts after the previous entry's match, so it tests the order as well as the
        // presence. A missing entry ends the test, since the following searches would start from a
        // useless place.
        const std::size_t found = html.find(block, at);
        ASSERT_NE(found, std::string::npos) << "entry " << id << " in its place";
        at = found + block.size();
        const std::string content = "<div class=\"annotation-item-content-block\">\n"
            "<div class=\"annotation-item-reference" + collectionClass + " annotation-item-reference" + suffix + "\">" +
            e.reference + "</div>\n<div class=\"annotation-item-text" +
            (*e.collection ? std::string(" annotation-item-text-bc") + e.collection : std::string()) +
            " annotation-item-text" + suffix + "\">" + e.text + "</div>\n</div>\n</div>\n";
        const std::size_t contentAt = html.find("<div class=\"annotation-item-content-block\">", at);
        ASSERT_NE(contentAt, std::string::npos);
        // Comparing the whole content block, closing tags included, catches extra classes or lines
        // that a search for single pieces would miss.
        EXPECT_EQ(html.substr(contentAt, content.size()), content);
    }
    EXPECT_EQ(pageCount(html, "class=\"annotation-item-block\""), 7);
}

// A list by date, newest first, across three collections: instants that tie keep their list
// order, undated entries come last in theirs. Every entry is written exactly as one entry
// alone would be, whatever entries were met before it in the list.
TEST_F(AnnotationListPageTest, EntriesByDateAreWrittenNewestFirstExactlyWithTiesInListOrder) {
    using namespace std::chrono;
    // The date lines show local days, so the zone is pinned to keep the expected text the same on
    // any machine.
    const plantest::ZoneGuard utcZone("UTC");
    auto book = [&](const char16_t* idLine, const char16_t* name, BookCollection* into) {
        fixture.addBook(pagetest::usfm({idLine, u"\\c 1", u"\\v 1 In"}), into)->setName(String(name));
    };
    fixture.collection->getBook(u"GEN")->setName(u"Genesis");
    auto second = fixture.library->addBookCollection(u"C02");
    book(u"\\id EXO", u"Exodus Two", second.get());
    auto third = fixture.library->addBookCollection(u"C03");
    book(u"\\id GEN", u"Genesis Three", third.get());
    struct Entry {
        const char16_t* reference;
        const char16_t* title;
        const char16_t* text;
        int day;      // of March 2024; 0 for none
        int seconds;  // after noon
    };
    // Day 5 holds three equal instants (n0, n3, n4) and day 7 holds two (n2, n9), with n8 one
    // second later. An order that looked only at the day would put n2 ahead of n8, and an unstable
    // sort could swap the equal ones.
    const Entry entries[] = {
        {u"C02|EXO.2.1", nullptr, u"n0", 5, 0},    {u"C01|GEN.1.1", nullptr, u"n1", 0, 0},
        {u"C03|GEN.1.1", nullptr, u"n2", 7, 0},    {u"C01|GEN.1.2", nullptr, u"n3", 5, 0},
        {u"C02|EXO.2.3", nullptr, u"n4", 5, 0},    {u"NOPE|GEN.1.1", nullptr, u"n5", 9, 0},
        {u"C03|GEN.1.3", nullptr, u"n6", 0, 0},    {u"C01|GEN.1.1", nullptr, u"n7", 1, -1},
        {u"C02|EXO.2.1", nullptr, u"n8", 7, 1},    {u"C01|GEN.1.5", nullptr, u"n9", 7, 0},
        {u"C03|GEN.1.4", u"T&1", u"a<b>\nc", 6, 0},
    };
    auto list = std::make_shared<Annotations>();
    for (const Entry& e : entries) {
        auto note = make(AnnotationType::NOTE, e.reference, e.text);
        if (e.title) note->setTitle(String(e.title));
        // Day 0 leaves the date unset, so n1 and n6 are really undated and do not carry some very
        // early instant.
        if (e.day) {
            // The instant is midnight UTC of the day plus twelve hours plus the offset: day 7 with
            // 1 gives 12:00:01 on 7 March, and day 1 with -1 gives 11:59:59 on 1 March.
            note->setDateModified(common::Date{sys_days{year{2024} / 3 / e.day}} + hours(12) + seconds(e.seconds));
        }
        list->add(note);
    }
    AnnotationsDisplayWriter writer(fixture.library);
    auto sorted = writer.filterAndSortAnnotations(list, AnnotationType::NOTE, AnnotationSortOrder::DATE_MODIFIED);
    const std::string html = writer.getHtmlForAnnotations(sorted, AnnotationType::NOTE).toUtf8();

    struct Expected {
        const char* collection;
        const char* book;
        const char* reference;
        const char* title;
        const char* text;
        const char* date;
    };
    const Expected expected[] = {
        {"", "GEN", "", nullptr, "n5", "09 Mar 2024"},
        {"C02", "EXO", "Exodus Two 2:1", nullptr, "n8", "07 Mar 2024"},
        {"C03", "GEN", "Genesis Three 1:1", nullptr, "n2", "07 Mar 2024"},
        {"C01", "GEN", "Genesis 1:5", nullptr, "n9", "07 Mar 2024"},
        {"C03", "GEN", "Genesis Three 1:4", "T&amp;1", "a&lt;b&gt;<br/>c", "06 Mar 2024"},
        {"C02", "EXO", "Exodus Two 2:1", nullptr, "n0", "05 Mar 2024"},
        {"C01", "GEN", "Genesis 1:2", nullptr, "n3", "05 Mar 2024"},
        {"C02", "EXO", "Exodus Two 2:3", nullptr, "n4", "05 Mar 2024"},
        {"C01", "GEN", "Genesis 1:1", nullptr, "n7", "01 Mar 2024"},
        {"C01", "GEN", "Genesis 1:1", nullptr, "n1", nullptr},
        {"C03", "GEN", "Genesis Three 1:3", nullptr, "n6", nullptr},
    };
    std::string entriesText;
    for (std::size_t n = 0; n < std::size(expected); ++n) {
        const Expected& e = expected[n];
        const std::string id = std::to_string(n);
        // Builds the class list from general to specific, for example "annotation-item-text
        // annotation-item-text-bcC02 annotation-item-text-bcC02-bkEXO". The parameter hides the
        // function of the same name within this lambda.
        auto classes = [&](const std::string& item) {
            const std::string suffix = std::string("-bc") + e.collection + "-bk" + e.book;
            return item + (*e.collection ? " " + item + "-bc" + e.collection : std::string()) + " " + item + suffix;
        };
        entriesText += "<div id=\"" + id + "\" class=\"annotation-item-block\">\n"
            "<div class=\"annotation-item-icon annotation-float-left\"><span><img src=\"ic_note_24_black.png\"/></span></div>\n"
            "<div class=\"annotation-item-menu annotation-float-right\">\n"
            + menuButton(id) + "<img class=\"dropbtn-image\" alt=\"\" src=\"ic_dots_vertical_24_black.png\"/></button>\n</div>\n"
            "<div class=\"annotation-item-content-block\">\n"
            "<div class=\"" + classes("annotation-item-reference") + "\">" + e.reference + "</div>\n";
        // A missing title adds no line at all. When there is one, it stands between the reference
        // and the text.
        if (e.title) entriesText += "<div class=\"" + classes("annotation-item-title") + "\">" + e.title + "</div>\n";
        entriesText += "<div class=\"" + classes("annotation-item-text") + "\">" + e.text + "</div>\n</div>\n";
        // The date comes after the content block has been closed but still inside the entry, so
        // the order of these appends is part of what is tested.
        if (e.date) entriesText += "<div class=\"annotation-item-date annotation-align-right\">" + std::string(e.date) + "</div>\n";
        entriesText += "</div>\n";
    }
    const std::size_t first = html.find("<div id=\"0\"");
    const std::size_t script = html.find("<script>", first);
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(script, std::string::npos);
    // The compared stretch runs from the first entry to the next script tag, so anything written
    // between, before or after the entries within it makes the test fail.
    EXPECT_EQ(html.substr(first, script - first), entriesText);
}

// The list's dates name the local day of the instant in the device's zone, as the formatter
// gives them one by one: near local midnight, on both clock-change days, before 1970, in a zone
// half an hour off the hour, and in the zone of the time each page is written.
TEST_F(AnnotationListPageTest, DatesAreTheLocalDayOfEachInstant) {
    using namespace std::chrono;
    // Builds an instant from UTC calendar parts, so the inputs do not depend on the zone that is
    // active when the table is built.
    const auto utc = [](int y, unsigned m, unsigned d, int h, int min, int s) {
        return common::Date{sys_days{year{y} / month{m} / day{d}}} + hours(h) + minutes(min) + seconds(s);
    };
    struct Case {
        const char* zone;
        common::Date instant;
        const char* text;
    };
    // In New York 04:59:59 UTC on 10 March is 23:59:59 on the 9th, and one second later the 10th
    // begins. That day has 23 hours and ends at 04:00 UTC, while 3 November has 25, so 04:30 UTC
    // on the 4th is still 23:30 on the 3rd. Kolkata is 5:30 ahead, so its day begins at 18:30 UTC.
    // The last row repeats the instant before it in another zone and must give another day.
    const Case cases[] = {
        {"America/New_York", utc(2024, 3, 10, 4, 59, 59), "09 Mar 2024"},
        {"America/New_York", utc(2024, 3, 10, 5, 0, 0), "10 Mar 2024"},
        {"America/New_York", utc(2024, 3, 10, 3, 0, 0), "09 Mar 2024"},  // the same day in UTC
        {"America/New_York", utc(2024, 3, 11, 3, 59, 59), "10 Mar 2024"}, // the short day's end
        {"America/New_York", utc(2024, 11, 3, 3, 59, 59), "02 Nov 2024"},
        {"America/New_York", utc(2024, 11, 3, 4, 0, 0), "03 Nov 2024"},
        {"America/New_York", utc(2024, 11, 4, 4, 30, 0), "03 Nov 2024"}, // the long day's last hour
        {"America/New_York", utc(1969, 12, 31, 23, 0, 0), "31 Dec 1969"},
        {"Asia/Kolkata", utc(2024, 3, 9, 18, 29, 59), "09 Mar 2024"},
        {"Asia/Kolkata", utc(2024, 3, 9, 18, 30, 0), "10 Mar 2024"},
        {"America/New_York", utc(2024, 3, 9, 18, 30, 0), "09 Mar 2024"},
    };
    const icu::Locale english("en_US");
    const icu::Locale saved = icu::Locale::getDefault();
    UErrorCode status = U_ZERO_ERROR;
    // The expected month names are English, so the default locale is switched just while the
    // writer is constructed and then put back. The default is shared by the whole process, and
    // leaving it changed could affect other tests.
    icu::Locale::setDefault(english, status);
    AnnotationsDisplayWriter writer(fixture.library);
    icu::Locale::setDefault(saved, status);
    // No case has an empty zone name, so the first one is sure to set its zone.
    const char* zone = "";
    std::optional<plantest::ZoneGuard> guard;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + c.text);
        // The zone is changed only when it differs from the previous case. Rows that share a zone
        // therefore also show that the writer gives the right day for several instants after a
        // single page.
        if (std::string(zone) != c.zone) {
            guard.reset();
            guard.emplace(c.zone);
            zone = c.zone;
            // A new page takes the zone of its time.
            writer.getHtmlForAnnotations(nullptr, AnnotationType::NOTE);
        }
        EXPECT_EQ(writer.formatDate(c.instant).toUtf8(), c.text);
    }
}

} // namespace
} // namespace rizezivor
