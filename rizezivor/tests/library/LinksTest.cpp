/*
 * Checks the store of notes, references and media that belong to a page. Adding an item returns
 * its position, and that position is the key for fetching it again, so numbering must start at 0
 * in each list and restart after clearing. The tests also pin down what an absent item gives and
 * that notes do not own their book.
 */
#include "rizezivor/library/Links.h"

#include "common/media/Video.h"
#include "common/text/String.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/CrossRef.h"
#include "rizezivor/library/Footnote.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/library/References.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

// Unset texts are null rather than empty, and a category made only of spaces does not count as
// one.
TEST(NoteTest, NewNotesAreUnset) {
    Footnote footnote;
    EXPECT_TRUE(footnote.getCaller().isNull());
    EXPECT_TRUE(footnote.getText().isNull());
    EXPECT_TRUE(footnote.getCategory().isNull());
    EXPECT_EQ(footnote.getBook(), nullptr);
    EXPECT_FALSE(footnote.hasCategory());
    footnote.setCategory(u"   ");
    EXPECT_FALSE(footnote.hasCategory());
    footnote.setCategory(u"Textual");
    EXPECT_TRUE(footnote.hasCategory());
}

TEST(LinksTest, PositionsCountFromZeroPerList) {
    Links links;
    EXPECT_EQ(links.addFootnote(u"a", u"first", nullptr), 0);
    EXPECT_EQ(links.addFootnote(u"b", u"second", nullptr), 1);
    EXPECT_EQ(links.getFootnoteText(1), u"second");
    // The cross reference gets position 0 although two footnotes were added before it, and the
    // extended one starts at 0 again.
    EXPECT_EQ(links.addCrossReference(u"Gen 1:1", nullptr), 0);
    EXPECT_EQ(links.addExtendedCrossReference(u"Gen 1:2", nullptr), 0);
    EXPECT_EQ(links.getCrossRefs().size(), 1);
    EXPECT_EQ(links.getExtendedCrossRefs().size(), 1);
    // No caller is passed when a cross reference is added, so it stays null.
    EXPECT_TRUE(links.getCrossReference(0)->getCaller().isNull());
    EXPECT_EQ(links.getFootnote(0)->getCaller(), u"a");
}

// Position 0 is out of range too while the list is empty. Objects come back as a null pointer and
// texts as an empty string, so a caller asking for text needs no null check.
TEST(LinksTest, OutOfRangePositionsGiveNothing) {
    Links links;
    for (int position : {-1, 0, 1}) {
        EXPECT_EQ(links.getFootnote(position), nullptr);
        EXPECT_EQ(links.getFootnoteText(position), u"");
        EXPECT_EQ(links.getExtendedFootnoteText(position), u"");
        EXPECT_EQ(links.getCrossReference(position), nullptr);
    }
    links.addFootnote(u"a", u"only", nullptr);
    EXPECT_EQ(links.getFootnote(1), nullptr);
    EXPECT_EQ(links.getFootnoteText(1), u"");
}

TEST(LinksTest, HasTestsNeverCreateListsAndClearKeepsAbsentListsAbsent) {
    Links links;
    EXPECT_FALSE(links.hasFootnotes());
    // Merely asking for the footnotes must not make the page look as if it had some.
    links.getFootnotes();
    EXPECT_FALSE(links.hasFootnotes());
    // Adding 4 a second time changes nothing, and the ids keep the order of their first arrival:
    // 4, then 7.
    links.addGlossaryEntryIdIfNotAlready(4);
    links.addGlossaryEntryIdIfNotAlready(7);
    links.addGlossaryEntryIdIfNotAlready(4);
    EXPECT_EQ(links.getGlossaryEntryIds(), (std::vector<std::int32_t>{4, 7}));
    links.addAnnotation(std::make_shared<Annotation>());
    links.addExtendedFootnote(u"*", u"ext", nullptr);
    EXPECT_EQ(links.addImage(u"illustrations/a.jpg"), 0);
    EXPECT_EQ(links.addVideo(std::make_shared<common::Video>()), 0);
    links.clear();
    EXPECT_TRUE(links.getImages().empty()) << "the base's pictures are page links too";
    EXPECT_EQ(links.getVideos().size(), 0);
    EXPECT_FALSE(links.hasGlossaryEntryIds());
    EXPECT_FALSE(links.hasExtendedFootnotes());
    EXPECT_TRUE(links.getAnnotations().isEmpty());
    EXPECT_FALSE(links.hasCrossRefs());
}

TEST(LinksTest, ScriptureReferencesByPosition) {
    Links links;
    EXPECT_EQ(links.getRizezivorReference(0), nullptr);
    auto first = std::make_shared<Reference>(String(u"JHN"), 3, String(u"16"));
    auto second = std::make_shared<Reference>(String(u"GEN"), 1, String(u"1"));
    EXPECT_EQ(links.getRizezivorRefs().addReference(first), 0);
    EXPECT_EQ(links.getRizezivorRefs().addReference(second), 1);
    EXPECT_EQ(links.getRizezivorReference(0), first);
    EXPECT_EQ(links.getRizezivorReference(1), second);
    EXPECT_EQ(links.getRizezivorReference(2), nullptr);
    // Negative positions give null just like those past the end.
    EXPECT_EQ(links.getRizezivorReference(-1), nullptr);
    links.clear();
    EXPECT_EQ(links.getRizezivorReference(0), nullptr);
    EXPECT_TRUE(links.getRizezivorRefs().isEmpty());
    EXPECT_EQ(links.getRizezivorRefs().addReference(second), 0) << "numbering restarts with the page";
    // The references can also be emptied on their own, without clearing the rest of the page.
    links.clearRizezivorRefs();
    EXPECT_TRUE(links.getRizezivorRefs().isEmpty());
}

TEST(LinksTest, NoteRefersToItsBookWithoutKeepingItAlive) {
    Links links;
    auto book = std::make_shared<Book>();
    // A weak pointer watches the book without adding an owner, so it can tell when the book is
    // really gone.
    std::weak_ptr<Book> watch = book;
    links.addFootnote(u"a", u"text", book);
    EXPECT_EQ(links.getFootnote(0)->getBook(), book);
    // This gives up the test's own pointer. If the note held a shared pointer, the book would live
    // on and the next check would fail; instead getBook then gives null.
    book.reset();
    EXPECT_TRUE(watch.expired()) << "the note must not own its book";
    EXPECT_EQ(links.getFootnote(0)->getBook(), nullptr);
}

} // namespace
} // namespace rizezivor
