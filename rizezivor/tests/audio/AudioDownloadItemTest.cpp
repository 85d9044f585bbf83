/*
 * Checks that an AudioDownloadItem works on the file record of the AudioInfo it was made from and
 * does not copy it. If the AudioInfo has a section, the section's record and reference are used;
 * otherwise the reference is built from collection, book and chapter. Name, source and download
 * address are therefore read from and written to a record that others hold too. AudioDownloadItems
 * is checked for creating and storing such items.
 */
#include "rizezivor/audio/AudioDownloadItem.h"

#include "common/build/TomewrightProgram.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/Exceptions.h"
#include "rizezivor/audio/AudioDownloadItems.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <memory>

namespace rizezivor {
namespace {

using common::String;

class AudioDownloadItemTest : public ::testing::Test {
protected:
    // The book id is part of the references expected below, as in "C01|MAT.5". The fixture is
    // built anew for each test, so changes to the book do not leak.
    void SetUp() override { mBook->setBookId(u"MAT"); }

    std::shared_ptr<BookCollection> mCollection =
        std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
};

TEST_F(AudioDownloadItemTest, TheReferenceIsTheChaptersOrItsSectionsOwn) {
    AudioInfo plain;
    plain.setChapterNumber(5);
    // This form has no chapter argument; the 5 comes from the AudioInfo.
    const AudioDownloadItem chapterItem(BookChapter(mCollection, mBook), plain);
    EXPECT_EQ(chapterItem.getChapterNumber(), 5);
    EXPECT_EQ(chapterItem.getReference()->getUsfmReferenceString(), u"C01|MAT.5");
    EXPECT_EQ(chapterItem.getFileInfo(), plain.getAudioFile()) << "the chapter's own record, not a copy";

    AudioInfo sectioned;
    auto section = std::make_shared<AudioSection>(std::make_shared<Reference>(String(u"MAT.5.3-12")));
    sectioned.setAudioSection(section);
    const AudioDownloadItem sectionItem(mCollection, mBook, 2, sectioned);
    // Both sides are pointers, so this asks for the very same object and not for an equal
    // reference.
    EXPECT_EQ(sectionItem.getReference(), section->getReference());
    EXPECT_EQ(sectionItem.getFileInfo(), section->getAudioFile());

    sectioned.setAudioSection(std::make_shared<AudioSection>());  // a section without a reference
    // With no reference in the section, the item falls back on its own collection, book and
    // chapter 2.
    EXPECT_EQ(AudioDownloadItem(mCollection, mBook, 2, sectioned).getReference()->getUsfmReferenceString(),
              u"C01|MAT.2");
}

TEST_F(AudioDownloadItemTest, AddressNameAndSourceAreTheFileRecords) {
    AudioInfo info;
    info.getAudioFile()->setFilename(u"MAT_05.mp3");
    info.getAudioFile()->setAudioSourceId(u"d1");
    AudioDownloadItem item(mCollection, mBook, 5, info);
    EXPECT_FALSE(item.hasDownloadUrl());
    item.setDownloadUrl(u"https://a.example/MAT_05.mp3");
    EXPECT_TRUE(item.hasDownloadUrl());
    // The address was set on the item, yet it is found through the AudioInfo, because both hold
    // one record.
    EXPECT_EQ(info.getAudioFile()->getDownloadUrl(), u"https://a.example/MAT_05.mp3");
    EXPECT_EQ(item.getFilename(), u"MAT_05.mp3");
    EXPECT_EQ(item.getSourceId(), u"d1");
    // An address of spaces alone counts as none.
    item.setDownloadUrl(u"  ");
    EXPECT_FALSE(item.hasDownloadUrl());
    // The inherited download fields start empty.
    EXPECT_FALSE(item.hasDownloadId());
    EXPECT_EQ(item.getProgress(), 0);
    EXPECT_EQ(item.getProgressGroupSize(), 1);
    EXPECT_FALSE(item.hasDownloadFailureCode());
}

TEST_F(AudioDownloadItemTest, CollectionAndBookAreRequired) {
    auto file = std::make_shared<common::AudioFileInfo>();
    // The file record is valid in both calls, so only the null collection or book can cause the
    // exception.
    EXPECT_THROW(AudioDownloadItem(nullptr, mBook, 1, file), common::InvalidArgumentException);
    EXPECT_THROW(AudioDownloadItem(mCollection, nullptr, 1, file), common::InvalidArgumentException);
    AudioDownloadItems items;
    auto added = items.add(mCollection, mBook, 3, file);
    ASSERT_EQ(items.size(), 1);
    // The list hands back the same object that add returned, so a caller may keep that pointer and
    // change the stored item.
    EXPECT_EQ(items.get(0), added);
    EXPECT_EQ(added->getFileInfo(), file);
}

} // namespace
} // namespace rizezivor
