// Link codes tapped in chapter pages and contents screens, the popup icon and the glossary.

#include "CollectionTestSupport.h"

#include "contents/Contents.h"
#include "ios/PopupHandler.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"

namespace collectiontest {
namespace {

using LinksTest = CollectionFixture;

TEST_F(LinksTest, ChapterPageCodesAreDecidedWithThePageLinks) {
    auto genesis = addLibBook(u"GEN");
    auto bc = prepared();
    rizezivor::Links pageLinks;
    // The number returned is the one the page's link code carries after "F-".
    const int note = pageLinks.addFootnote(u"a", u"A note on the text.", genesis);

    // The code is recognised behind the address of the page's folder as well as bare, as in the
    // rows below.
    auto answer = bc->getHtmlForAnnotation_links(u"file:///assets/F-" + String::number(note), &pageLinks);
    EXPECT_EQ(answer.results.getAnnotationType(), u"footnote");
    EXPECT_NE(answer.results.getHtml().toUtf8().find("A note on the text."), std::string::npos);
    ASSERT_NE(answer.popupLinks, nullptr) << "the popup's own links come back";

    struct Case {
        const char16_t* url;
        rizezivor::Links* links;
        const char16_t* type;
        const char16_t* html;
    };
    // A well-formed footnote code keeps its type even when no note answers to it, so F-99 gives
    // "footnote" with empty text. F-x has no number and gets no type at all. In the audio row %20
    // is decoded to a space.
    const Case cases[] = {
        {u"F-0", nullptr, u"footnote", u""},  // no page links: an empty list, no note
        {u"F-99", &pageLinks, u"footnote", u""},
        {u"F-x", &pageLinks, u"", u""},
        {u"nonsense", &pageLinks, u"", u""},
        {u"A-track%201.mp3", &pageLinks, u"audioclip", u"track 1.mp3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.url).toUtf8());
        auto result = bc->getHtmlForAnnotation_links(c.url, c.links);
        EXPECT_EQ(result.results.getAnnotationType(), c.type);
        EXPECT_EQ(result.results.getHtml(), c.html);
    }
}

TEST_F(LinksTest, ContentsCodesAreDecidedWithTheScreenOnShow) {
    addLibBook(u"GEN");
    auto bc = prepared();
    // The contents screens are shared between tests. Resetting them makes sure none is on show,
    // which the I-3 row depends on.
    app::Contents::resetSharedInstance();
    struct Case {
        const char16_t* url;
        const char16_t* type;
        const char16_t* html;
    };
    // A code that cannot be handled gives "unknown" here, where a chapter page gives an empty
    // type. In the third row %2F stands for a slash: the type stays "audioclip" and just the name
    // comes back empty, so a caller has to look at both.
    const Case cases[] = {
        {u"S-Hello", u"share", u"Hello"},
        {u"A-clip.mp3", u"audioclip", u"clip.mp3"},
        {u"A-..%2Fsecret.mp3", u"audioclip", u""},  // a name that is not a plain file name is refused
        {u"I-3", u"unknown", u""},                 // no contents screen on show
        {u"zzz", u"unknown", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.url).toUtf8());
        auto result = bc->handleContentsURL(c.url);
        EXPECT_EQ(result.getAnnotationType(), c.type);
        EXPECT_EQ(result.getHtml(), c.html);
    }
}

TEST_F(LinksTest, PopupIconIsHiddenOnlyWhenReferencesShowInTheViewer) {
    struct Case {
        const char16_t* value;  // null: feature missing
        bool icon;
    };
    // Only the exact text "viewer" hides the icon. "Viewer" with a capital, an empty value and a
    // missing feature all leave it showing.
    const Case cases[] = {{nullptr, true}, {u"viewer", false}, {u"popup", true}, {u"Viewer", true}, {u"", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? String(c.value).toUtf8() : "missing");
        if (c.value) {
            setAppFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP, c.value);
        } else {
            // Removing the feature is not the same as setting it empty, which the last row covers.
            library->getConfig().getFeatures().removeFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP);
        }
        // showIcon is static, so the answer does not depend on any one collection.
        EXPECT_EQ(app::BookCollection::showIcon(), c.icon);
    }
}

TEST_F(LinksTest, EachPreparationMakesANewHandlerAndWriterReplacementReachesIt) {
    addLibBook(u"GEN");
    auto bc = prepared();
    auto firstHandler = bc->getPopupHandler();
    ASSERT_NE(firstHandler, nullptr);
    EXPECT_EQ(firstHandler->getCollectionId(), u"C01");
    // A handler fetched before a second loading is no longer the collection's own and has to be
    // fetched again.
    app::BookCollection::loadBookCollection_bc_writer(*bc, context->getDisplayWriter());
    EXPECT_NE(bc->getPopupHandler(), firstHandler);

    auto writer = std::make_shared<ios::DisplayWriterIOS>(library, common::ExportType::APP);
    // The handler holds a writer of its own accord, so a replacement must be passed on to it, or
    // pop-ups would still be written by the old one.
    bc->replaceDisplayWriter_writer(writer);
    EXPECT_EQ(bc->getPopupHandler()->getDisplayWriter(), writer);
}

TEST_F(LinksTest, GlossaryIsParsedOnceWithTheFirstWriter) {
    auto glossary = addLibBook(u"GLO");
    // The book's type and text have to be in place before prepared(), which does the parsing.
    glossary->setBookType(rizezivor::BookType::GLOSSARY);
    writeText(glossary, "\\id GLO\n\\c 1\n\\p \\k Grace\\k* Favour given freely.\n\\p \\k Mercy\\k* Kindness.\n");
    addLibBook(u"GEN");
    auto bc = prepared();
    // The mark is kept apart from the entries. It stays set when the glossary is emptied below, so
    // an empty glossary does not bring on a new parse.
    EXPECT_TRUE(bc->isGlossaryParsed());
    EXPECT_EQ(bc->getGlossaryBook(), glossary);
    EXPECT_TRUE(glossary->isLoaded());
    EXPECT_FALSE(collection->getGlossary().isEmpty()) << "the writer collected the entries";

    // Emptied by hand, the glossary stays empty: a second preparation, even with another
    // writer, does not parse it again.
    collection->getGlossary().clear();
    auto other = std::make_shared<ios::DisplayWriterIOS>(library, common::ExportType::APP);
    app::BookCollection::loadBookCollection_bc_writer(*bc, other);
    EXPECT_TRUE(collection->getGlossary().isEmpty());
}

// The glossary's entries are written when a page first looks a word up, in the middle of that
// page (here in a verse of a paragraph that also holds a footnote): the page, its neighbour after
// it and the pop-up of an entry come out as they did when the entries were written with the page
// writer before any page.
TEST_F(LinksTest, GlossaryWordsAreLinkedAsWhenTheGlossaryWasWrittenBeforeThePage) {
    // Turned on before any page is written, since the checks below look for linked words.
    setAppFeature(u"show-glossary-words", u"true");
    auto glossary = addLibBook(u"GLO");
    glossary->setBookType(rizezivor::BookType::GLOSSARY);
    // Entries count from 0 and the heading between them is not one: Grace ends its link code in 0
    // and Mercy in 1.
    writeText(glossary, "\\id GLO\n\\c 1\n\\p \\k Grace\\k* Favour given freely.\n\\s Other words\n"
                        "\\p \\k Mercy\\k* Kindness, see \\xt Gen 1:2\\xt*.\n");
    auto genesis = addLibBook(u"GEN");
    // "grace" finds the entry Grace in spite of its small letter. In "peace|Grace" the page shows
    // the first part and looks up the second. "unknown" has no entry.
    writeText(genesis, "\\id GEN\n\\c 1\n\\p \\v 1 In the beginning \\w grace\\w* was given.\\f + \\ft See "
                       "\\w Mercy\\w*.\\f*\n\\v 2 And \\w peace|Grace\\w* followed, \\w unknown\\w* too.\n"
                       "\\c 2\n\\p \\v 1 \\w Mercy\\w* again.\n");
    // The collection is prepared by hand so that the test holds the one writer that serves the
    // preparation, the pages and the pop-up.
    auto writer = std::make_shared<ios::DisplayWriterIOS>(library, common::ExportType::APP);
    auto bc = std::make_shared<app::BookCollection>(u"C01", context);
    app::BookCollection::loadBookCollection_bc_writer(*bc, writer);
    ASSERT_TRUE(factory->loadBook(collection, genesis));
    auto pages = [&] {
        std::vector<String> html;
        for (int number : {1, 2}) {
            auto chapter = genesis->getChapter(number);
            // Without this the second round could hand back the first round's text, and the
            // comparison at the end would prove nothing.
            chapter->flushCachedHtml();
            html.push_back(writer->getHtmlForChapter(collection, genesis, chapter));
        }
        // Entry 1 is Mercy. It is asked for after the chapters, so that chapter 1 is what starts
        // the writing of the entries. A missing entry adds an empty text, which keeps the list at
        // three.
        auto entry = collection->getGlossary().getEntry(1);
        rizezivor::Links popupLinks;
        html.push_back(entry ? writer->getHtmlForGlossaryEntry(collection, *entry, popupLinks) : String(u""));
        return html;
    };
    // Holds chapter 1, chapter 2 and the pop-up, in that order.
    const std::vector<String> written = pages();
    ASSERT_EQ(written.size(), 3u);
    for (const char* link : {"href=\"G-0-0\">grace<", "href=\"G-0-0\">peace<"}) {
        EXPECT_NE(written[0].toUtf8().find(link), std::string::npos) << link;
    }
    EXPECT_NE(written[1].toUtf8().find("href=\"G-0-1\">Mercy<"), std::string::npos);
    EXPECT_NE(written[2].toUtf8().find("Kindness"), std::string::npos);

    // As before: the entries written with the page writer itself, before the pages.
    collection->getGlossary().clear();
    // Goes straight to the factory because the collection already has its mark and would not parse
    // again.
    rizezivor::FactoryCommon::parseGlossary(collection, glossary, writer.get());
    ASSERT_FALSE(collection->getGlossary().isEmpty());
    EXPECT_EQ(pages(), written);
}

TEST_F(LinksTest, WithoutGlossaryBookParsingOnlySetsTheMark) {
    addLibBook(u"GEN");
    app::BookCollection bc(u"C01", context);
    EXPECT_FALSE(bc.isGlossaryParsed());
    // The mark means that parsing was tried, not that there are entries. A caller still has to
    // check getGlossaryBook for null.
    bc.parseGlossary_writer(context->getDisplayWriter());
    EXPECT_TRUE(bc.isGlossaryParsed());
    EXPECT_EQ(bc.getGlossaryBook(), nullptr);
}

}  // namespace
}  // namespace collectiontest
