// The references of an assistant's answer made links: only passages the reading screen can show
// (the check of deep links), the book names' pattern of the collection linked for and no other,
// and a streamed answer's page updates linked as its lines come, the same as linked whole.
#include "../books/ManagerTestSupport.h"

#include "AnswerAreaSupport.h"

#include "tabs/AssistantAnswerLinks.h"
#include "tabs/AssistantAnswerUpdates.h"
#include "common/ai/StreamedAnswerHtml.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using app::AssistantAnswerLinks;
using common::String;

class AssistantAnswerLinksTest : public managertest::ManagerFixture {
protected:
    /// Collection C01: Genesis of three chapters, and a book of Psalms that holds only Psalm 151,
    /// named as given.
    void addPublication(const char16_t* genesis, const char16_t* psalm) {
        auto collection = addLibraryCollection("C01", {"GEN", "PSA"});
        auto psalms = collection->getBook(u"PSA");
        std::ofstream(folder / psalms->getFilenameForChapter(0).toUtf8(), std::ios::binary)
            << "\\id PSA test\n" + testsupport::sfmChapterStart(151) + testsupport::sfmVerse(1, "A psalm of David.");
        collection->getBook(u"GEN")->setName(genesis);
        psalms->setName(psalm);
        auto app = std::make_shared<app::BookCollection>(String(u"C01"), context);
        app::BookCollection::loadBookCollection_bc_writer(*app, context->getDisplayWriter());
        manager().addBookCollection(app);
        manager().setCurrentBookCollection_bcId(u"C01");
    }
    static std::string paragraph(const std::string& text) { return "\n<div class='assistant-response-p'>" + text + "</div>"; }
    static std::string linkTo(const std::string& reference, const std::string& text) {
        return "<a href=\"ASSISTANT-REF-" + reference + "\">" + text + "</a>";
    }
};

TEST_F(AssistantAnswerLinksTest, OnlyPassagesTheReadingScreenCanShowAreLinked) {
    addPublication(u"Genesis", u"Psalm");
    struct Case {
        std::string text;
        std::string linked;
    };
    const std::vector<Case> cases = {
        {"Genesis 2:1", linkTo("GEN.2.1", "Genesis 2:1")},
        {"Genesis 51:1", "Genesis 51:1"},
        {"Psalm 151:1", linkTo("PSA.151.1", "Psalm 151:1")},
        {"Psalm 3", "Psalm 3"},
        {"[Genesis 3](kav://GEN.3)", linkTo("GEN.3", "Genesis 3")},
        {"[Genesis 4](kav://GEN.4)", "Genesis 4"},
        {"[Psalm 151](kav://C01/PSA.151)", linkTo("C01|PSA.151", "Psalm 151")},
        {"[Psalm 151](kav://C02/PSA.151)", "Psalm 151"},
    };
    AssistantAnswerLinks links;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(links.link(*context, String::fromUtf8(paragraph(c.text))).toUtf8(), paragraph(c.linked));
    }
    // A tap on a link made for a chapter the collection lacks opens nothing.
    EXPECT_TRUE(AssistantAnswerLinks::referenceOf(*context, u"file:///assets/ASSISTANT-REF-PSA.151.1"));
    EXPECT_FALSE(AssistantAnswerLinks::referenceOf(*context, u"file:///assets/ASSISTANT-REF-GEN.51.1"));
    EXPECT_TRUE(AssistantAnswerLinks::isReferenceAddress(u"file:///assets/ASSISTANT-REF-GEN.51.1"));
}

// The forms of a book's name that readers write are linked as its names are: those the
// library's reference reader takes (the abbreviation with its full stop, the book's additional
// names), and in an English collection the standard English ones, whatever the collection calls
// the book (the name, the singular a psalm is cited by, the common abbreviation with and without
// its full stop and the blank after a book's number). A form that is none of these stays text.
TEST_F(AssistantAnswerLinksTest, TheFormsOfABooksNameReadersWriteAreLinked) {
    auto collection = addLibraryCollection("C01", {"GEN", "PSA", "1SA"});
    collection->getStylesInfo().setLanguageCode(u"en");
    collection->getBook(u"GEN")->setName(u"Genesis");
    collection->getBook(u"GEN")->setAbbrevName(u"Gn");
    collection->getBook(u"GEN")->getAdditionalNames().push_back(u"Bereshit");
    collection->getBook(u"PSA")->setName(u"Psalms");
    collection->getBook(u"PSA")->setAbbrevName(u"Psa");
    collection->getBook(u"1SA")->setName(u"First Samuel");
    auto app = std::make_shared<app::BookCollection>(String(u"C01"), context);
    app::BookCollection::loadBookCollection_bc_writer(*app, context->getDisplayWriter());
    manager().addBookCollection(app);
    manager().setCurrentBookCollection_bcId(u"C01");
    struct Case {
        std::string text;
        std::string reference;
    };
    const std::vector<Case> cases = {
        {"Psalms 3:1", "PSA.3.1"},  {"Psalm 3:1", "PSA.3.1"},     {"Ps 3:1", "PSA.3.1"},      {"Ps. 3:1", "PSA.3.1"},
        {"Psa 3:1", "PSA.3.1"},     {"Psa. 3:1", "PSA.3.1"},      {"Gn 2:1", "GEN.2.1"},      {"Gen 2:1", "GEN.2.1"},
        {"Gen. 2:1", "GEN.2.1"},    {"Bereshit 2:1", "GEN.2.1"},  {"1 Sam 3:4", "1SA.3.4"},   {"1Sam 3:4", "1SA.3.4"},
        {"1 Samuel 3:4", "1SA.3.4"}, {"Pss 3:1", ""},             {"Gens 2:1", ""},           {"Sam 3:4", ""},
    };
    AssistantAnswerLinks links;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(links.link(*context, String::fromUtf8(paragraph(c.text))).toUtf8(),
                  paragraph(c.reference.empty() ? c.text : linkTo(c.reference, c.text)));
    }
}

// A publication read anew (another of the same collection id, its books named otherwise): the
// links take the names of the collection they are made for, never those of one linked before.
TEST_F(AssistantAnswerLinksTest, TheNamesAreThoseOfTheCollectionLinkedFor) {
    addPublication(u"Genesis", u"Psalm");
    AssistantAnswerLinks links;
    EXPECT_EQ(links.link(*context, String::fromUtf8(paragraph("Genesis 2:1"))).toUtf8(),
              paragraph(linkTo("GEN.2.1", "Genesis 2:1")));
    AssistantAnswerLinks other;
    unwire();
    ASSERT_NO_FATAL_FAILURE(wireUp(testsupport::WiringOptions().inFolder("kav-links").resettingLayoutSettings()));
    wireContext();
    addPublication(u"Gen\u00e8se", u"Psaume");
    for (AssistantAnswerLinks* linker : {&links, &other}) {
        EXPECT_EQ(linker->link(*context, String::fromUtf8(paragraph("Gen\xC3\xA8se 2:1 and Genesis 2:1"))).toUtf8(),
                  paragraph(linkTo("GEN.2.1", "Gen\xC3\xA8se 2:1") + " and Genesis 2:1"));
    }
}

// A list streamed piece by piece, references cut across pieces, then a paragraph that settles it
// and a second list, then a second answer: at every piece the answer area the page makes of the
// updates (each line linked once, when it is complete, and the unfinished end at each update)
// is the answer so far linked whole.
TEST_F(AssistantAnswerLinksTest, TheAnswerLinkedInItsUpdatesIsTheAnswerLinkedWhole) {
    addPublication(u"Genesis", u"Psalm");
    const std::string markdown =
        "- Read Genesis 1:1 and Genesis 2:3\n- then Psalm 151:1, not Psalm 3\n  - nested Genesis 3\n"
        "- [Genesis 2](kav://GEN.2) last\n\nA paragraph with Genesis 1.\n\n- again Genesis 2:1\n- and Psalm 151";
    app::AssistantAnswerUpdates updates;
    AssistantAnswerLinks whole;
    common::StreamedAnswerHtml answer;
    for (int round = 0; round < 2; ++round) {
        answer.clear();
        updates.restart();
        answerarea::AnswerArea area;
        for (std::size_t at = 0; at < markdown.size(); at += 3 + round) {
            answer.append(String::fromUtf8(markdown.substr(at, 3 + round)));
            ASSERT_TRUE(area.take(updates.next(context.get(), answer)));
            ASSERT_EQ(String(area.html()).toUtf8(), whole.link(*context, answer.html()).toUtf8()) << "after byte " << at;
        }
        EXPECT_NE(String(area.html()).toUtf8().find(linkTo("PSA.151", "Psalm 151")), std::string::npos);
    }
}

// Answers in characters beyond the first 65,536 (faces, an old script), streamed a piece at a
// time: where the unfinished end before and the one now begin alike up to the second unit of
// such a character (a line completed and the next begun with a character of the same first
// unit), the updates as the page takes them, through UTF-8, still make the answer whole, with no
// half character.
TEST_F(AssistantAnswerLinksTest, NoUpdateCutsACharacterInTwo) {
    addPublication(u"Genesis", u"Psalm");
    struct Case {
        const char* name;
        std::vector<std::string> pieces;
    };
    const std::vector<Case> cases = {
        {"a line, then the next begun alike", {"\xF0\x9F\x98\x80 one", "\n\xF0\x9F\x98\x81 two"}},
        {"a word of another plane", {"\xF0\x90\x8C\xB0", "\xF0\x90\x8C\xB1", "\n\xF0\x90\x8C\xB2\xF0\x90\x8C\xB3"}},
    };
    app::AssistantAnswerUpdates updates;
    AssistantAnswerLinks whole;
    common::StreamedAnswerHtml answer;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        answer.clear();
        updates.restart();
        answerarea::AnswerArea area;
        for (std::size_t k = 0; k < c.pieces.size(); ++k) {
            answer.append(String::fromUtf8(c.pieces[k]));
            ASSERT_TRUE(area.take(updates.next(context.get(), answer)));
            EXPECT_EQ(String(area.html()).toUtf8(), whole.link(*context, answer.html()).toUtf8()) << "after piece " << k;
            EXPECT_EQ(area.html().find(u'\uFFFD'), std::u16string::npos) << "after piece " << k;
        }
    }
}

}  // namespace
