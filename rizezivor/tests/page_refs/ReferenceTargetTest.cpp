// Link targets of references for the app and the exports, markdown reference links.
#include "RefsTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/Values.h"
#include "common/config/Translations.h"
#include "rizezivor/library/Canon.h"

#include <gtest/gtest.h>

using common::ExportType;
using common::String;
using namespace rizezivor;
using namespace rizezivor::refstest;

// Links are not merged by target: the same verse asked for twice takes two entries, and the code
// is the entry's position in the Links object. Without a Links object there is nowhere to record
// the reference, so the result is empty.
TEST(ReferenceTargetTest, AppLinksNumberEveryLinkInPageOrder) {
    RefsFixture f;
    f.addStandardBooks();
    Reference john(u"JHN", 3, u"16");
    EXPECT_EQ(f.writer->getReferenceLink(f.page.collection, john, &f.links), u"R-0");
    EXPECT_EQ(f.writer->getReferenceLink(f.page.collection, john, &f.links), u"R-1");
    EXPECT_EQ(f.target(1), u"JHN.3.16");
    EXPECT_EQ(f.writer->getReferenceLink(f.page.collection, john, nullptr), u"");
}

TEST(ReferenceTargetTest, ExportPathsByTarget) {
    RefsFixture epub(ExportType::EPUB);
    epub.addStandardBooks();
    // Only Genesis is in the exported document, although the collection holds Psalms too.
    epub.writer->setEpubBooks({epub.page.collection->getBook(u"GEN")});
    // The path is built from the book's two-digit index, its id and the chapter padded to three
    // digits, so chapter 12 gives "012". An empty verse adds no anchor, while verse 3 adds "#v3".
    EXPECT_EQ(epub.writer->getReferenceLink(epub.page.collection, Reference(u"GEN", 12, u""), nullptr),
              u"01-GEN-012.xhtml");
    EXPECT_EQ(epub.writer->getReferenceLink(epub.page.collection, Reference(u"GEN", 1, u"3"), nullptr),
              u"01-GEN-001.xhtml#v3");
    // A book outside the document gets no link.
    EXPECT_EQ(epub.writer->getReferenceLink(epub.page.collection, Reference(u"PSA", 1, u"1"), nullptr), u"");

    RefsFixture html(ExportType::HTML);
    html.addStandardBooks();
    EXPECT_EQ(html.writer->getReferenceLink(html.page.collection, Reference(u"PSA", 23, u"1"), nullptr),
              u"02-PSA-023.html#v1");
    // The collection has no REV, so its index is 0 and the path starts with "00"; building a path
    // does not check that the book exists.
    EXPECT_EQ(html.writer->getHtmlPathFromReference(html.page.collection, Reference(u"REV", 1, u"")),
              u"00-REV-001.html");
    html.page.collection->getAbbrev().addOrModifyDefault(u"ENG");
    // With a null collection the path still gets the abbreviation and book index of the fixture's
    // collection. A set abbreviation goes in front of the index.
    EXPECT_EQ(html.writer->getHtmlPathFromReference(nullptr, Reference(u"GEN", 1, u"1")), u"ENG-01-GEN-001.html#v1");

    RefsFixture partial(ExportType::PARTIAL_HTML);
    partial.addStandardBooks();
    // This export type gives an empty target even with a Links object at hand, and text detection
    // then leaves the reference as plain text.
    EXPECT_EQ(partial.writer->getReferenceLink(partial.page.collection, Reference(u"GEN", 1, u"1"), &partial.links),
              u"");
    EXPECT_EQ(partial.link(u"Gen 1:1"), u"Gen 1:1");
}

// The index counts from 1, and 0 means not found. Without a canon it follows the collection's
// order: Psalms was added second.
TEST(ReferenceTargetTest, BookIndexFollowsTheCanon) {
    RefsFixture f;
    f.addStandardBooks();
    EXPECT_EQ(f.writer->getBookIndex(f.page.collection, u"PSA"), 2);
    EXPECT_EQ(f.writer->getBookIndex(f.page.collection, u"REV"), 0);
    auto canon = std::make_shared<Canon>();
    canon->getBooks() = {u"JHN", u"psa"};
    f.page.collection->setCanon(canon);
    // The lower-case "psa" entry matches, so ids are compared without regard to case.
    EXPECT_EQ(f.writer->getBookIndex(f.page.collection, u"PSA"), 2);
    // Genesis is in the collection but not in this canon, so 0 here shows that the canon replaces
    // the collection's order.
    EXPECT_EQ(f.writer->getBookIndex(f.page.collection, u"GEN"), 0);
    EXPECT_EQ(f.writer->getBookIndex(nullptr, u"GEN"), 0);
}

TEST(ReferenceTargetTest, LinkSpanEscapesTheTargetAndShowsTheRightText) {
    RefsFixture f;
    // An empty target returns the bare text with no span, which is how callers end up with
    // unlinked text.
    EXPECT_EQ(f.writer->getReferenceLinkSpan(u"", u"Gen 1:1"), u"Gen 1:1");
    // The third argument is the text to show; when it is blank, the second argument is shown
    // instead.
    EXPECT_EQ(f.writer->getReferenceLinkSpan(u"R-4", u"Gen 1:1", u"   "), refLink(4, u"Gen 1:1"));
    EXPECT_EQ(f.writer->getReferenceLinkSpan(u"R-4", u"Gen 1:1", u"shown"), refLink(4, u"shown"));
    // A raw quote in the target would close the href attribute and let the rest become new
    // attributes, so quotes are written as entities.
    EXPECT_EQ(f.writer->getReferenceLinkSpan(u"r-x\" onclick=\"evil()", u"t"),
              u"<span class=\"reflink\"><a href=\"r-x&quot; onclick=&quot;evil()\">t</a></span>");
}

TEST(ReferenceTargetTest, MarkdownTargetsThatAreReferences) {
    RefsFixture f;
    f.addStandardBooks();
    auto second = f.page.library->addBookCollection(u"C02");
    addNamedBook(*second, u"REV", u"Revelation", u"Rev");
    // The markdown call takes neither a collection nor a Links object, so both must be set on the
    // writer first.
    f.writer->setCurrentPage(f.page.collection, &f.links);

    // A target already in link-code form passes through unchanged and records nothing, which is
    // why the next link is still number 0.
    EXPECT_EQ(f.writer->getLinkHtmlFromMarkdownLink(u"note", u"r-123"),
              u"<span class=\"reflink\"><a href=\"r-123\">note</a></span>");
    EXPECT_EQ(f.writer->getLinkHtmlFromMarkdownLink(u"verse", u"JHN 3:16"), refLink(0, u"verse"));
    // A book that only a later collection has is linked through that collection.
    EXPECT_EQ(f.writer->getLinkHtmlFromMarkdownLink(u"end", u"REV 22:21"), refLink(1, u"end"));
    EXPECT_EQ(f.target(1), u"REV.22.21");
    // Targets that name no book of any collection, or a missing collection, stay ordinary links.
    for (const char16_t* target : {u"XYZ 1:1", u"C09|GEN 1:1", u"javascript:alert(1)", u"#top", u"page.html"}) {
        // Null, as opposed to markup, tells the caller that the target is not a reference.
        EXPECT_TRUE(f.writer->getLinkHtmlFromMarkdownLink(u"x", target).isNull()) << String(target).toUtf8();
    }
    // Only the John and Revelation targets were recorded; refused targets leave no entry behind.
    EXPECT_EQ(f.links.getRizezivorRefs().size(), 2);
}

TEST(ReferenceTargetTest, ValidReferencesAndSmallQuestions) {
    RefsFixture f;
    f.addStandardBooks();
    EXPECT_TRUE(f.writer->isValidReference(Reference(u"GEN", 1, u"1"), f.page.collection));
    // A collection named inside the reference is enough, even when none is passed.
    EXPECT_TRUE(f.writer->isValidReference(Reference(u"C01|GEN 1:1"), nullptr));
    // The named collection wins over the one passed: Genesis exists in the latter, yet the unknown
    // "C09" makes the reference invalid.
    EXPECT_FALSE(f.writer->isValidReference(Reference(u"C09|GEN 1:1"), f.page.collection));
    EXPECT_FALSE(f.writer->isValidReference(Reference(u"REV", 1, u"1"), f.page.collection));

    // The first href is taken, whatever other attributes come before it in the tag.
    EXPECT_EQ(DisplayWriter::getHrefFromHtml(u"<a class=\"x\" href=\"R-3\">a</a> href=\"R-4\""), u"R-3");
    EXPECT_EQ(DisplayWriter::getHrefFromHtml(u"<b>no link</b>"), u"");

    EXPECT_FALSE(f.writer->isLayoutRtl());
    // The direction is read from the runtime values on each call, so the same writer gives a new
    // answer once the value changes.
    f.page.library->getAppConfig().getRuntimeValues().putInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 1);
    EXPECT_TRUE(f.writer->isLayoutRtl());
    EXPECT_FALSE(f.writer->isLaunchIconDisplayed());
    f.writer->setLaunchIconDisplayed(true);
    EXPECT_TRUE(f.writer->isLaunchIconDisplayed());
}

TEST(ReferenceTargetTest, MarkdownLinksOfAPageGoThroughTheReferenceTargets) {
    RefsFixture f;
    f.addStandardBooks();
    // The page's own Links pointer is null here, so the reference checked at the end can only have
    // been recorded through the Links argument of the call below.
    f.writer->setCurrentPage(f.page.collection, nullptr);
    String html = f.writer->processMarkdownLinks(u"see [the verse](JHN 3:16) and [site](javascript:alert(1))",
                                                 u"text", &f.links);
    // Position 4 is the length of "see ", so the text before the link is kept and nothing is put
    // in front of it.
    EXPECT_EQ(html.indexOf(refLink(0, u"the verse")), 4) << html.toUtf8();
    // The refused target must not survive anywhere in the output, not even as plain text.
    EXPECT_EQ(html.indexOf(u"javascript"), -1) << html.toUtf8();
    EXPECT_EQ(f.target(0), u"JHN.3.16");
}
