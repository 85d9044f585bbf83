/*
 * Checks one chapter: the elements and HTML that make it loaded and non-empty, its audio, its
 * annotations and its text written back as SFM. Several members are made on first use, and the
 * has-questions must not create them. The page body is a cache, so annotation changes have to drop
 * it, and a revision count tells others that the annotations differ. Clearing removes the text and
 * what was made from it, but keeps settings, audio and annotations.
 */
#include "rizezivor/library/Chapter.h"

#include "common/media/ImageMotion.h"
#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sidebar.h"
#include "rizezivor/misc/SelectedTextItem.h"
#include "rizezivor/misc/SelectedTextItems.h"
#include "rizezivor/resources/ResourceItems.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

TEST(ChapterTest, NewChapterStartsEmptyAndFillsFirstUseMembersOnce) {
    // The index comes first and the number second, so this is chapter 5 at index 4.
    Chapter chapter(4, 5);
    EXPECT_EQ(chapter.getChapterNumber(), 5);
    EXPECT_EQ(chapter.getIndex(), 4);
    EXPECT_TRUE(chapter.isEmpty());
    EXPECT_FALSE(chapter.isLoaded());
    EXPECT_TRUE(chapter.getElements()->isEmpty());
    EXPECT_TRUE(chapter.getElements()->isType(u"Chapter"));
    EXPECT_FALSE(chapter.getLinks().hasFootnotes());
    EXPECT_EQ(chapter.getAudioInfo(), nullptr);
    EXPECT_EQ(chapter.getSavedElements(), nullptr);
    EXPECT_FALSE(chapter.hasContentHtml());
    // Asked before getAnnotations, which creates the list on its first call and returns the same
    // one afterwards. Even then the list is empty.
    EXPECT_FALSE(chapter.hasAnnotations());
    auto annotations = chapter.getAnnotations();
    ASSERT_NE(annotations, nullptr);
    EXPECT_TRUE(annotations->isEmpty());
    EXPECT_EQ(chapter.getAnnotations(), annotations);
    EXPECT_FALSE(chapter.hasResourceItems());
    // Compares addresses: the getter returns a reference to one list, so items added through it
    // stay in the chapter.
    EXPECT_EQ(&chapter.getResourceItemsList(), &chapter.getResourceItemsList());

    Introduction introduction;
    EXPECT_TRUE(introduction.isIntroduction());
    EXPECT_EQ(introduction.getChapterNumber(), 0);
    EXPECT_EQ(introduction.getIndex(), 0);
}

TEST(ChapterTest, ElementsDecideEmptyAndLoaded) {
    struct Case {
        String content;
        bool emptyAfter;
    };
    // Dots and blanks are no real text, so the chapter stays empty although an element was added.
    // Loaded turns true in every row: it says that elements arrived, not that there is something
    // to read.
    const Case cases[] = {{String(u". . ."), true}, {String(u"  "), true}, {String(), true}, {String(u"Text"), false}};
    for (const auto& c : cases) {
        Chapter chapter(0, 1);
        chapter.addElement(std::make_shared<Element>(u"v", u"1", c.content));
        EXPECT_TRUE(chapter.isLoaded());
        EXPECT_EQ(chapter.isEmpty(), c.emptyAfter) << c.content.toUtf8();
    }
    Chapter chapter(0, 1);
    // The cast to a typed null pointer picks the overload that takes an element. It must throw
    // before it touches the chapter, so the loaded flag is still false afterwards.
    EXPECT_THROW(chapter.addElement(std::shared_ptr<Element>()), common::NullPointerException);
    EXPECT_FALSE(chapter.isLoaded()) << "a refused element changes nothing";
    chapter.addElement(u"p", u"", u"words");
    chapter.addElement(u"p", u"", u"...");
    EXPECT_FALSE(chapter.isEmpty()) << "an element never makes a non-empty chapter empty";
}

TEST(ChapterTest, AddElementDropsRightToLeftMarksFromTheIndexOnly) {
    Chapter chapter(0, 1);
    // All three arguments carry the right-to-left mark U+200F, so the checks show that it is
    // removed from the index and left in the marker and the content.
    auto element = chapter.addElement(u"v\u200F", u"1\u200F-2", u"text\u200F");
    EXPECT_EQ(element->getIndex(), u"1-2");
    EXPECT_EQ(element->getMarker(), u"v\u200F");
    EXPECT_EQ(element->getContent(), u"text\u200F");
}

TEST(ChapterTest, NumberTextsAndLabel) {
    Chapter chapter(6, 7);
    // The argument is the least number of digits, filled with leading zeros: 7 becomes 007 for 3
    // and stays 7 for 1.
    EXPECT_EQ(chapter.getChapterNumberAsString(3), u"007");
    EXPECT_EQ(chapter.getChapterNumberAsString(1), u"7");
    EXPECT_EQ(chapter.getChapterNumberOrCharacter(), u"7");
    // A blank published character is ignored, and the number is shown in its place.
    chapter.setPublishedChapterCharacter(u"  ");
    EXPECT_EQ(chapter.getChapterNumberOrCharacter(), u"7");
    chapter.setPublishedChapterCharacter(u"G");
    EXPECT_EQ(chapter.getChapterNumberOrCharacter(), u"G");
}

TEST(ChapterTest, ContentHtmlImageAndBody) {
    Chapter chapter(0, 1);
    // Blank HTML is stored, so hasContentHtml is true, but it neither loads the chapter nor makes
    // it non-empty. An empty text counts as no HTML at all.
    chapter.setContentHtml(String(u"  "));
    EXPECT_TRUE(chapter.isEmpty());
    EXPECT_FALSE(chapter.isLoaded());
    EXPECT_TRUE(chapter.hasContentHtml());
    chapter.setContentHtml(String(u""));
    EXPECT_FALSE(chapter.hasContentHtml());
    // The list form ends every line with a line feed, the last one included.
    chapter.setContentHtml(StringList{u"<p>", u"</p>"});
    EXPECT_EQ(chapter.getContentHtml(), u"<p>\n</p>\n");
    EXPECT_TRUE(chapter.isLoaded());
    EXPECT_FALSE(chapter.isEmpty());

    Chapter page(0, 2);
    // A blank file name is no image and leaves the page empty. A real name is enough to make the
    // page non-empty without any text.
    page.setImageFilename(u" ");
    EXPECT_TRUE(page.isEmpty());
    EXPECT_FALSE(page.hasImage());
    page.setImageFilename(u"page2.jpg");
    EXPECT_FALSE(page.isEmpty());
    EXPECT_FALSE(page.hasImageMotion());
    auto motion = std::make_shared<common::ImageMotion>();
    page.setImageMotion(motion);
    EXPECT_EQ(page.getImageMotion(), motion) << "the motion is shared with the book, not copied";

    // An empty body still counts as a cached one, so a page that was built and came out empty is
    // not taken for one that was never built. Flushing is what removes it.
    page.setBodyHtml(u"");
    EXPECT_TRUE(page.hasBodyHtml());
    page.flushCachedHtml();
    EXPECT_FALSE(page.hasBodyHtml());
}

TEST(ChapterTest, HasNumberLooksAtTheFirstFiveElements) {
    Chapter sixth(0, 1);
    // Five paragraphs push the chapter marker to the sixth place, just beyond the elements that
    // are looked at.
    for (int i = 0; i < 5; ++i) sixth.addElement(u"p", u"", u"x");
    sixth.addElement(u"c", u"1", u"");
    EXPECT_FALSE(sixth.hasNumber());

    Chapter blank(0, 1);
    blank.addElement(u"id", u"", u"GEN");
    // The first chapter marker decides. Its index is blank, so the answer is false even though the
    // next element is a marker with the number 1 and is still among the first five.
    blank.addElement(u"c", u" ", u"");
    blank.addElement(u"c", u"1", u"");
    EXPECT_FALSE(blank.hasNumber());

    Chapter numbered(0, 1);
    numbered.addElement(u"c", u"1", u"");
    EXPECT_TRUE(numbered.hasNumber());
}

TEST(ChapterTest, ClearKeepsSettingsAudioAndAnnotations) {
    Chapter chapter(2, 3);
    // Fills both kinds of state before the clear: what comes from the text, such as elements,
    // links, HTML, the cached body and resource items, and what has to survive it, such as audio,
    // annotations and the published character.
    auto audio = std::make_shared<AudioInfo>();
    chapter.setAudioInfo(audio);
    chapter.setPublishedChapterCharacter(u"C");
    chapter.addElement(u"v", u"1", u"text");
    chapter.getLinks().addFootnote(u"a", u"note", nullptr);
    chapter.setContentHtml(String(u"<p/>"));
    chapter.setBodyHtml(u"<body/>");
    auto annotations = chapter.getAnnotations();
    chapter.getResourceItemsList().add(std::make_shared<ResourceItems>(u"R1"));
    chapter.saveElements();

    chapter.clear();
    EXPECT_TRUE(chapter.isEmpty());
    EXPECT_FALSE(chapter.isLoaded());
    EXPECT_TRUE(chapter.getElements()->isEmpty());
    EXPECT_FALSE(chapter.hasBodyHtml());
    EXPECT_FALSE(chapter.hasContentHtml());
    EXPECT_FALSE(chapter.getLinks().hasFootnotes());
    EXPECT_TRUE(chapter.getResourceItemsList().isEmpty());
    // The saved list itself is still there after the clear but is empty, so code must ask
    // hasSavedElements and not test the pointer.
    ASSERT_NE(chapter.getSavedElements(), nullptr);
    EXPECT_FALSE(chapter.hasSavedElements());
    // Audio and annotations are compared as pointers: the same objects have to stay, because
    // others may share them.
    EXPECT_EQ(chapter.getAudioInfo(), audio);
    EXPECT_EQ(chapter.getAnnotations(), annotations);
    EXPECT_EQ(chapter.getPublishedChapterCharacter(), u"C");
    EXPECT_TRUE(chapter.getVerseNumbers().empty());
}

TEST(ChapterTest, SavedElementsShareElementObjectsButNotTheList) {
    Chapter chapter(0, 1);
    auto verse = chapter.addElement(u"v", u"1", u"text");
    chapter.saveElements();
    // Added after the save, so it goes to the live list alone and the saved one stays at one
    // element.
    chapter.addElement(u"v", u"2", u"more");
    ASSERT_EQ(chapter.getSavedElements()->size(), 1);
    EXPECT_EQ(chapter.getSavedElements()->get(0), verse);
    // The saved list carries no type, unlike the live one, which is typed Chapter.
    EXPECT_FALSE(chapter.getSavedElements()->hasType());
    // Both lists point to the same element, so a later change of its content shows in the saved
    // list as well. Saving keeps the order and choice of elements, not their text.
    verse->setContent(u"changed");
    EXPECT_EQ(chapter.getSavedElements()->get(0)->getContent(), u"changed");
}

TEST(ChapterTest, AudioSectionMakesAudioInfoOnlyWhenASectionIsGiven) {
    Chapter chapter(0, 9);
    // Setting no section on a chapter without audio must not create an empty audio record.
    chapter.setAudioSection(nullptr);
    EXPECT_EQ(chapter.getAudioInfo(), nullptr);
    EXPECT_FALSE(chapter.hasAudio());
    EXPECT_EQ(chapter.getAudioFile(), nullptr);

    auto section = std::make_shared<AudioSection>();
    chapter.setAudioSection(section);
    ASSERT_NE(chapter.getAudioInfo(), nullptr);
    // The record made for the section takes the number of the chapter, here 9.
    EXPECT_EQ(chapter.getAudioInfo()->getChapterNumber(), 9);
    EXPECT_EQ(chapter.getAudioSection(), section);
    EXPECT_FALSE(chapter.hasAudio()) << "a new section's file has no name";
    // The name is set through the section, and the chapter sees it at once because both share the
    // section and its file.
    section->getAudioFile()->setFilename(u"c09.mp3");
    EXPECT_TRUE(chapter.hasAudio());
    EXPECT_EQ(chapter.getAudioFile(), section->getAudioFile());
    EXPECT_FALSE(chapter.hasAudioTimings());

    // Now that a record exists, a null section removes the section but leaves the record. Dropping
    // the record takes the separate call below.
    chapter.setAudioSection(nullptr);
    EXPECT_FALSE(chapter.hasAudioSection());
    EXPECT_NE(chapter.getAudioInfo(), nullptr);
    chapter.removeAudioInfo();
    EXPECT_EQ(chapter.getAudioInfo(), nullptr);
}

// A verse begun inside a table row is written by the row only.
TEST(ChapterTest, ElementsAsSfmWriteSidebarsWithTheirInnerElementsAndRowsWithTheirVerses) {
    Chapter chapter(0, 1);
    chapter.addElement(u"c", u"1", u"");
    auto sidebar = std::make_shared<Sidebar>();
    sidebar->addElement(u"p", u"", u"Inside one");
    sidebar->addElement(u"p", u"", u"Inside two");
    // The sidebar joins the chapter as one element with a list of its own. Writing it has to open
    // it, write its two inner paragraphs and close it before the verse that follows.
    chapter.addElement(sidebar);
    chapter.addElement(u"v", u"1", u"Verse");
    // Verse 2 is an element without text, and its words are inside the cell of the next row. The
    // output must therefore have no line of its own for it, yet the verse numbers must still list
    // 2.
    chapter.addElement(u"v", u"2", u"");
    chapter.addElement(u"tr", u"", u"\\tc1 \\v 2 Cell");
    // The chapter line keeps the space after its number although it has no content, while the
    // sidebar markers stand without one.
    EXPECT_EQ(chapter.getElementsAsSfm(), (StringList{u"\\c 1 ", u"\\esb", u"\\p Inside one", u"\\p Inside two",
                                                      u"\\esbe", u"\\v 1 Verse", u"\\tr \\tc1 \\v 2 Cell"}));
    EXPECT_EQ(chapter.getVerseNumbers(), (StringList{u"1", u"2"}));
}

TEST(ChapterTest, AnnotationChangesDropTheCachedBody) {
    Chapter chapter(0, 1);
    SelectedTextItems items;
    items.add(u"3");
    // The body is set again before every change, because the change before it has dropped it and
    // the check would otherwise pass without proving anything.
    chapter.setBodyHtml(u"<body/>");
    auto added = chapter.addHighlighting(items, 2, std::nullopt);
    EXPECT_FALSE(chapter.hasBodyHtml());
    ASSERT_EQ(added->size(), 1);
    // The colour goes in as the number 2 and is stored as text.
    EXPECT_EQ(added->get(0)->getColor(), u"2");

    chapter.setBodyHtml(u"<body/>");
    // The same items that were highlighted select what to remove, and the call returns the one
    // highlight it took away.
    auto removed = chapter.removeHighlighting(items);
    EXPECT_EQ(removed->size(), 1);
    EXPECT_FALSE(chapter.hasBodyHtml());

    chapter.setBodyHtml(u"<body/>");
    SelectedTextItem item(u"4");
    auto bookmark = chapter.addBookmark(item, u"Title", std::nullopt);
    EXPECT_FALSE(chapter.hasBodyHtml());
    EXPECT_EQ(bookmark->getSectionId(), u"4");

    chapter.setBodyHtml(u"<body/>");
    auto note = chapter.addNote(nullptr, item, u"My note", std::nullopt);
    EXPECT_FALSE(chapter.hasBodyHtml());
    EXPECT_EQ(note->getText(), u"My note");
    EXPECT_TRUE(chapter.hasAnnotations());
}

// Every page build reads a book's annotations again: a list with the same entries keeps the
// cached body and the count; one that differs in any field the page shows drops both.
TEST(ChapterTest, ASetListThatDiffersCountsAsAChangeAndTheSameEntriesDoNot) {
    // Id, section and date are fixed, so two notes made with the same text agree in those fields
    // but are different objects. That lets the test tell a comparison of contents from one of
    // pointers.
    auto note = [](const char16_t* text) {
        auto made = std::make_shared<Annotation>(AnnotationType::NOTE);
        made->setId(u"n1");
        made->setSectionId(u"3");
        made->setText(String(text));
        made->setDateModified(common::Date{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
        return made;
    };
    auto listOf = [](std::vector<std::shared_ptr<Annotation>> entries) {
        auto list = std::make_shared<Annotations>();
        for (auto& entry : entries) list->add(entry);
        return list;
    };
    Chapter chapter(0, 1);
    // Later counts are compared with this one and not with fixed numbers, since what matters is
    // whether the count grew.
    const auto start = chapter.getAnnotationsRevision();
    chapter.setAnnotations(listOf({}));
    EXPECT_EQ(chapter.getAnnotationsRevision(), start) << "none for none";
    chapter.setAnnotations(listOf({note(u"Light")}));
    const auto first = chapter.getAnnotationsRevision();
    EXPECT_GT(first, start);
    chapter.setBodyHtml(u"<body/>");
    // A new list with a new but equal note: the count and the cached body must both survive, or
    // every page build would throw its cache away.
    chapter.setAnnotations(listOf({note(u"Light")}));
    EXPECT_EQ(chapter.getAnnotationsRevision(), first) << "the same entries, read again";
    EXPECT_TRUE(chapter.hasBodyHtml());
    const struct Case {
        const char* what;
        std::shared_ptr<Annotations> list;
    } cases[] = {
        {"another text", listOf({note(u"Darkness")})},
        {"none", listOf({})},
        {"no list", nullptr},
        {"one more", listOf({note(u"Light"), note(u"Light")})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts the chapter back to one Light note, as the row before has left another list in it.
        // This may itself raise the count and drop the body, so both are taken afresh after it.
        chapter.setAnnotations(listOf({note(u"Light")}));
        const auto before = chapter.getAnnotationsRevision();
        chapter.setBodyHtml(u"<body/>");
        // The list with two equal notes is a change too, so the length counts as well as the
        // entries. No list at all differs from one note just as an empty list does.
        chapter.setAnnotations(c.list);
        EXPECT_GT(chapter.getAnnotationsRevision(), before);
        EXPECT_FALSE(chapter.hasBodyHtml());
    }
    // A change made to the list in place is recorded by its maker.
    const auto before = chapter.getAnnotationsRevision();
    // The chapter does not watch its list, so whoever adds to it in place has to call
    // annotationsChanged afterwards for the count to grow.
    chapter.getAnnotations()->add(note(u"Light"));
    chapter.annotationsChanged();
    EXPECT_GT(chapter.getAnnotationsRevision(), before);
}

TEST(ChapterTest, ResourceItemsCountOnlyWhenAnEntryHasItems) {
    Chapter chapter(0, 1);
    // This entry has an id but no items, so the list is not empty and the chapter still has no
    // resource items. One default item in a second entry is enough to turn the answer.
    chapter.getResourceItemsList().add(std::make_shared<ResourceItems>(u"R1"));
    EXPECT_FALSE(chapter.hasResourceItems());
    auto items = std::make_shared<ResourceItems>(u"R2");
    items->add(std::make_shared<ResourceItem>());
    chapter.getResourceItemsList().add(items);
    EXPECT_TRUE(chapter.hasResourceItems());
}

} // namespace
} // namespace rizezivor
