/*
 * Checks a single book: its defaults, the id, file names and types it reports, the records it
 * creates on first use, and what a reload drops or keeps. The reload tests fill a book, call
 * clearForReload and then add chapters again, since settings and audio have to outlive the chapter
 * objects they were attached to. Texts and sections are rebuilt from the new chapters, and cached
 * page bodies are flushed separately.
 */
#include "rizezivor/library/Book.h"
#include "rizezivor/tests/library/BookTestSupport.h"

#include "common/files/FileInfoList.h"
#include "rizezivor/config/ChapterConfig.h"
#include "rizezivor/config/FontChoice.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Canon.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sections.h"
#include "rizezivor/library/SongItems.h"
#include "rizezivor/quiz/Quiz.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;
using test::chapterNumbers;
using test::makeBook;

TEST(BookTest, NewBookHasTheDefaults) {
    Book book;
    EXPECT_EQ(book.getBookId(), u"");
    EXPECT_EQ(book.getBookType(), BookType::UNDEFINED);
    EXPECT_EQ(book.getContentFormat(), BookContentFormat::SFM);
    EXPECT_EQ(book.getStoryBookAudioMode(), StoryBookAudioMode::NONE);
    // Both counts start at -1, so a caller must not take the count of a new book as a size.
    EXPECT_EQ(book.getChapterCount(), -1);
    EXPECT_EQ(book.getIntroCount(), -1);
    EXPECT_FALSE(book.hasName());
    EXPECT_FALSE(book.hasFooter());
    EXPECT_FALSE(book.hasMetadata());
    EXPECT_FALSE(book.isPetalBook());
    EXPECT_FALSE(book.isBookTab());
    EXPECT_FALSE(book.hasAdditionalNames());
    EXPECT_TRUE(book.getTabTypeId().isNull());
    EXPECT_EQ(book.getFontChoice().getType(), FontChoiceType::BOOK_COLLECTION_FONTS);
    EXPECT_TRUE(book.getStylesInfo().isUseDefaults());
    EXPECT_TRUE(book.getRuntimeValues().isEmpty());
    // Pins the number of extensions, so adding or removing one has to be matched here.
    EXPECT_EQ(Book::RECOGNISED_BOOK_EXTENSIONS.size(), 14u);
    EXPECT_EQ(Book::CONTENT_MODIFIED, u"content-modified");
}

TEST(BookTest, BookIdFromSfmIdLine) {
    struct Case {
        const char16_t* content;
        const char16_t* expected;
    };
    // The code ends where the first word ends, and punctuation is left out: 1.TH followed by a
    // comma gives 1TH. A text that starts with a space is not cut at all and becomes the id as it
    // stands.
    const Case cases[] = {
        {u"GEN Genesis", u"GEN"},
        {u"1.TH, first letter", u"1TH"},
        {u"ROM", u"ROM"},
        {u" MAT leading space", u" MAT leading space"},
    };
    for (const Case& c : cases) {
        Book book;
        book.setBookIdFromSfm(String(c.content));
        EXPECT_EQ(book.getBookId(), c.expected) << String(c.content).toUtf8();
    }
    // A book that already has an id keeps it: the JHN line must not replace MAT.
    Book named;
    named.setBookId(u"MAT");
    named.setBookIdFromSfm(u"JHN John");
    EXPECT_EQ(named.getBookId(), u"MAT");
}

TEST(BookTest, BookGroupStringId) {
    // Spaces inside the name turn into underscores, while a tab is kept. A blank or null name
    // gives an empty id rather than a bare prefix.
    EXPECT_EQ(Book::getBookGroupStringId(u"Old Testament"), u"Book_Group_Old_Testament");
    EXPECT_EQ(Book::getBookGroupStringId(u"  "), u"");
    EXPECT_EQ(Book::getBookGroupStringId(String()), u"");
    EXPECT_EQ(Book::getBookGroupStringId(u"A\tB"), u"Book_Group_A\tB");
}

TEST(BookTest, FilenamesByKindAndEncryption) {
    Book book;
    book.setFilename(u"plain.sfm");
    // The flag stores this name beside the plain one instead of replacing it. Which of the two
    // getFilename(true) answers depends on the book type: the picture story gets obf, while the
    // petal player and the HTML5 module get plain.sfm.
    book.setFilename(u"obf", true);
    book.setBookType(BookType::PICTURE_STORY);
    EXPECT_EQ(book.getFilename(true), u"obf");
    EXPECT_EQ(book.getFilename(false), u"plain.sfm");
    book.setBookType(BookType::PETAL_PLAYER);
    EXPECT_EQ(book.getFilename(true), u"plain.sfm");
    book.setBookType(BookType::HTML5_MODULE);
    EXPECT_EQ(book.getFilename(true), u"plain.sfm");

    EXPECT_FALSE(book.isEncryptedBook());
    // The answer comes from the file extension and case counts, so book.enc is encrypted and
    // book.ENC is not. A null name is simply not encrypted.
    book.setFilename(u"book.enc");
    EXPECT_TRUE(book.isEncryptedBook());
    book.setFilename(u"book.ENC");
    EXPECT_FALSE(book.isEncryptedBook());
    book.setFilename(String());
    EXPECT_FALSE(book.isEncryptedBook());
    // The static form accepts a null book and answers false, so callers need no check of their
    // own.
    EXPECT_FALSE(Book::isEncryptedBook(nullptr));
}

TEST(BookTest, TypeTestsFollowTheBookType) {
    struct Case {
        BookType type;
        // A pointer to member lets one loop run every type test. Since noexcept is part of the
        // pointer type, a type test that loses its noexcept no longer compiles in this table.
        bool (Book::*test)() const noexcept;
    };
    const Case cases[] = {
        {BookType::AUDIO_ONLY, &Book::isAudioOnly},       {BookType::QUIZ, &Book::isQuizBook},
        {BookType::GLOSSARY, &Book::isGlossary},          {BookType::SONG_BOOK, &Book::isSongBook},
        {BookType::PICTURE_STORY, &Book::isStoryBook},    {BookType::PETAL_PLAYER, &Book::isUsingPetalPlayer},
        {BookType::HTML5_MODULE, &Book::isHtml5Module},   {BookType::PLAN_NOTES, &Book::isPlanNotesBook},
    };
    for (const Case& c : cases) {
        Book book;
        // Asked before the type is set as well, so that a test which answers true for every book
        // would fail.
        EXPECT_FALSE((book.*c.test)()) << c.type.name();
        book.setBookType(c.type);
        EXPECT_TRUE((book.*c.test)()) << c.type.name();
    }
    Book story;
    story.setBookType(BookType::PICTURE_STORY);
    // The type alone is not enough: a picture story counts as a single-file one after its audio
    // mode says so too.
    EXPECT_FALSE(story.isSingleAudioFileStoryBook());
    story.setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    EXPECT_TRUE(story.isSingleAudioFileStoryBook());
    EXPECT_TRUE(Book::isSingleAudioFileStoryBook(&story));
    EXPECT_FALSE(Book::isStoryBook(nullptr));
    EXPECT_FALSE(Book::isAudioOnly(nullptr));
    EXPECT_FALSE(Book::isBibleBook(nullptr));
}

TEST(BookTest, SourceTypeFallsBackToTheFileName) {
    Book book;
    book.setFilename(u"text.usx");
    // NONE means that no type was chosen, so the getter works it out from the extension, here usx.
    // Once a real type is set it wins over the file name, which stays text.usx.
    book.setBookSourceType(BookSourceType::NONE);
    EXPECT_FALSE(book.hasExplicitBookSourceType());
    EXPECT_EQ(book.getBookSourceType(), BookSourceType::USX);
    book.setBookSourceType(BookSourceType::YOUVERSION);
    EXPECT_TRUE(book.hasExplicitBookSourceType());
    EXPECT_TRUE(book.isFromUserAddedYouVersion());
}

TEST(BookTest, SingleChapterFromTheTableOrTheBook) {
    // These books have no chapters yet, so the answers for OBA, JUD and GEN come from the table of
    // book codes.
    EXPECT_TRUE(makeBook(u"OBA")->hasSingleChapter());
    EXPECT_TRUE(makeBook(u"JUD")->hasSingleChapter());
    EXPECT_FALSE(makeBook(u"GEN")->hasSingleChapter());
    // GLO is answered from the chapters the book holds: true with one, false after the second is
    // added.
    auto glossary = makeBook(u"GLO");
    glossary->getOrAddChapter(1);
    EXPECT_TRUE(glossary->hasSingleChapter());
    glossary->getOrAddChapter(2);
    EXPECT_FALSE(glossary->hasSingleChapter());
}

TEST(BookTest, BookCodeQuestions) {
    auto book = makeBook(u"GEN");
    EXPECT_TRUE(book->isBibleBook());
    EXPECT_FALSE(book->getOsisBookCode().isNull());
    Canon canon;
    canon.getBooks().push_back(u"GEN");
    EXPECT_TRUE(book->isInCanon(canon));
    // Canon membership compares codes exactly, so gen is not found under GEN.
    EXPECT_FALSE(makeBook(u"gen")->isInCanon(canon));
}

TEST(BookTest, CreatedRecordsAndHasTests) {
    Book book;
    // Calling the getter is enough to create the footer, and hasFooter then answers true although
    // no text was set. Code that just wants to know must ask hasFooter first.
    book.getFooter();
    EXPECT_TRUE(book.hasFooter());
    book.removeFooter();
    EXPECT_FALSE(book.hasFooter());

    EXPECT_FALSE(book.hasQuiz());
    // Unlike the footer, a quiz that was merely asked for does not count as present. Images below
    // behave the same way, while EPUB settings count as soon as they are created.
    book.getQuiz();
    EXPECT_FALSE(book.hasQuiz());

    EXPECT_FALSE(book.hasEpubSettings());
    book.getEpubSettings();
    EXPECT_TRUE(book.hasEpubSettings());

    EXPECT_FALSE(book.hasImages());
    book.getImages();
    EXPECT_FALSE(book.hasImages());

    book.getAdditionalNames().push_back(u"Genesis");
    EXPECT_TRUE(book.hasAdditionalNames());
    // Nothing done above, not even the added name, marks the book as changed.
    EXPECT_FALSE(book.hasChanges());
}

TEST(BookTest, ClearForReloadKeepsSettingsAndAudio) {
    auto book = makeBook(u"JHN");
    // Added before chapter 1 exists. The audio belongs to the book, which is why it can be handed
    // to the chapter made after the reload.
    auto audio = book->addAudio(1);
    auto chapter = book->getOrAddChapter(1);
    // Set on the chapter object, which the reload throws away. It must therefore reach the chapter
    // settings kept by the book, where it is looked for below.
    chapter->setPublishedChapterCharacter(u"A");
    chapter->addElement(u"v", u"1", u"In the beginning");
    book->getIntroduction()->addElement(u"ip", u"", u"Intro");
    book->getHeaders().addElement(u"h", u"John");
    // The file entry and its contents are separate: after the clear the entry is still at index 0
    // but its contents are gone.
    book->getAssociatedHtmlFiles().add(u"one.html", 1)->setContents(u"<p>x</p>");
    book->getSongItemsByNumber();
    EXPECT_TRUE(book->isLoaded());

    book->clearForReload();

    EXPECT_FALSE(book->isLoaded());
    EXPECT_FALSE(book->hasChapter());
    EXPECT_FALSE(book->hasIntroduction());
    EXPECT_TRUE(book->getHeaders().isEmpty());
    EXPECT_EQ(book->getFirstAudioInfo(), audio);
    EXPECT_EQ(book->getAudioForChapter(1), audio);
    auto config = book->getChapterConfig(1);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->getPublishedCharacter(), u"A");
    EXPECT_FALSE(book->getAssociatedHtmlFiles().get(0)->hasContents());
    EXPECT_TRUE(book->getRuntimeValues().isEmpty());

    // Reloaded chapters take their settings and audio back.
    auto reloaded = book->getOrAddChapter(1);
    // The reload makes a new object instead of reusing the old one, which is why settings and
    // audio have to be carried over.
    EXPECT_NE(reloaded, chapter);
    EXPECT_EQ(reloaded->getPublishedChapterCharacter(), u"A");
    EXPECT_EQ(reloaded->getAudioInfo(), audio);
    // The chapter a reader still holds is alive and unchanged.
    EXPECT_EQ(chapter->getElements()->size(), 1);
}

TEST(BookTest, SectionsAreBuiltAgainAfterReload) {
    auto book = makeBook(u"MRK");
    auto chapter = book->getOrAddChapter(1);
    chapter->addElement(u"s", u"", u"First");
    chapter->addElement(u"v", u"1", u"text");
    // Asking for the sections before the reload is the point here: the book builds its list from
    // the first text, so a list wrongly kept across the clear would still hold one section instead
    // of two.
    EXPECT_EQ(book->getSections().size(), 1);

    book->clearForReload();
    auto reloaded = book->getOrAddChapter(1);
    reloaded->addElement(u"s", u"", u"One");
    reloaded->addElement(u"v", u"1", u"text");
    reloaded->addElement(u"s", u"", u"Two");
    reloaded->addElement(u"v", u"2", u"text");
    ASSERT_EQ(book->getSections().size(), 2);
    EXPECT_EQ(book->getSections().get(1)->getHeading(), u"Two");
}

TEST(BookTest, FlushCachedHtmlReachesChaptersAndIntroduction) {
    auto book = makeBook(u"ACT");
    auto chapter = book->getOrAddChapter(1);
    chapter->setBodyHtml(u"<p>page</p>");
    // The introduction is held apart from the chapters, so a flush that just walked the chapter
    // list would leave this body behind.
    book->getIntroduction()->setBodyHtml(u"<p>intro</p>");
    book->flushCachedHtml();
    EXPECT_FALSE(chapter->hasBodyHtml());
    EXPECT_FALSE(book->getIntroduction()->hasBodyHtml());
}

} // namespace
} // namespace rizezivor
