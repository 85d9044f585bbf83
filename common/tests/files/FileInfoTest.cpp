/*
 * Tests a file entry and the list that holds such entries. An entry stores its texts as given and
 * derives its type and bare name from the file name when asked. The list finds entries by file
 * name, ignoring case, or by index text, and hands out shared objects, so a test can keep a
 * pointer and watch list-wide operations change it.
 */
#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"

#include <gtest/gtest.h>

using common::FileInfo;
using common::FileInfoList;
using common::FileType;
using common::String;

TEST(FileInfoTest, NewEntryIsEmptyAndHasTestsIgnoreBlanks) {
    FileInfo info;
    EXPECT_TRUE(info.getFilename().isNull());
    EXPECT_TRUE(info.getObfFilename().isNull());
    EXPECT_TRUE(info.getContents().isNull());
    EXPECT_TRUE(info.getIndex().isNull());
    EXPECT_TRUE(info.getChecksum().isNull());
    // A single check is enough, as the joined condition is false only if none of the four is set.
    EXPECT_FALSE(info.hasObfFilename() || info.hasContents() || info.hasIndex() || info.hasChecksum());
    EXPECT_EQ(info.getFileType(), FileType::NONE);
    EXPECT_EQ(info.getFilenameWithoutPath(), u"");

    // Space and tab count as blank, so this is treated as not set although the text is neither
    // null nor empty.
    info.setObfFilename(u" \t");
    info.setContents(u"\u00A0"); // a no-break space is content
    info.setIndex(u"");
    info.setChecksum(u"ab12");
    EXPECT_FALSE(info.hasObfFilename());
    EXPECT_TRUE(info.hasContents());
    EXPECT_FALSE(info.hasIndex());
    EXPECT_TRUE(info.hasChecksum());
}

TEST(FileInfoTest, TypeComesFromTheFileNameOnly) {
    FileInfo info;
    info.setFilename(u"audio\\book\\GEN_001.MP3");
    // The second name has an extension of its own, which must not influence the type; the next
    // block turns it round with an mp3 name behind a png.
    info.setObfFilename(u"x9.bin");
    EXPECT_EQ(info.getFileType(), FileType::MEDIA_MP3);
    EXPECT_TRUE(info.isAudio());
    EXPECT_FALSE(info.isImage());
    // A backslash separates folders just as a slash does, and the letter case of the name is kept.
    EXPECT_EQ(info.getFilenameWithoutPath(), u"GEN_001.MP3");

    info.setFilename(u"images/cover.png");
    info.setObfFilename(u"cover.mp3");
    EXPECT_TRUE(info.isImage());
    EXPECT_FALSE(info.isAudio());
    EXPECT_EQ(info.getFilenameWithoutPath(), u"cover.png");

    info.setFilename(u"dir/");
    // A path that ends in a separator has an empty last part.
    EXPECT_EQ(info.getFilenameWithoutPath(), u"");
}

TEST(FileInfoListTest, AddAndLookUpIgnoringCase) {
    FileInfoList list;
    auto first = list.add(u"Intro.html");
    auto indexed = list.add(u"notes.html", 7);
    // The index is given as a number but kept as decimal text, and it stays null when none is
    // given.
    EXPECT_EQ(indexed->getIndex(), u"7");
    EXPECT_TRUE(first->getIndex().isNull());
    EXPECT_EQ(list.add(u"neg.html", -12)->getIndex(), u"-12");

    // addIfNotAlready returns the entry of that name in any case and adds none.
    EXPECT_EQ(list.addIfNotAlready(u"INTRO.HTML"), first);
    EXPECT_EQ(list.size(), 3);
    auto added = list.addIfNotAlready(u"other.html");
    EXPECT_EQ(list.size(), 4);
    EXPECT_EQ(list.get(3), added);

    EXPECT_EQ(list.getFromFilename(u"notes.HTML"), indexed);
    EXPECT_TRUE(list.hasFilename(u"intro.html"));
    // The whole name must match; the extension is not optional.
    EXPECT_FALSE(list.hasFilename(u"intro"));
    EXPECT_EQ(list.getFromIndex(u"7"), indexed);
    EXPECT_EQ(list.getFromIndex(u"8"), nullptr);
}

TEST(FileInfoListTest, EntriesWithoutTheComparedValueAreSkipped) {
    FileInfoList list;
    auto unnamed = list.add(String());
    auto named = list.add(u"a.mp3", 1);
    // A null key finds nothing even though the list holds an entry with a null name; absent values
    // never match each other.
    EXPECT_EQ(list.getFromFilename(String()), nullptr);
    EXPECT_EQ(list.getFromIndex(String()), nullptr);
    EXPECT_EQ(list.getFromFilename(u""), nullptr);
    EXPECT_EQ(list.getFromIndex(u"1"), named);
    // The first match wins when names repeat.
    auto duplicate = list.add(u"A.MP3");
    // Here the earliest entry answers, unlike the feature list, where the last one added does.
    EXPECT_EQ(list.getFromFilename(u"a.mp3"), named);
    (void)unnamed;
    (void)duplicate;
}

TEST(FileInfoListTest, ContentsAudioAndPaths) {
    FileInfoList list;
    EXPECT_FALSE(list.hasAudio());
    auto page = list.add(u"pages\\ch1.html");
    page->setContents(u"<p>text</p>");
    // An entry without a name sits among the others, so the audio test and the path removal both
    // have to get past it.
    auto unnamed = list.add(String());
    EXPECT_FALSE(list.hasAudio());
    auto song = list.add(u"/music/theme.m4a");
    EXPECT_TRUE(list.hasAudio());

    // Empties the contents but keeps the entries, and pointers taken earlier see the change.
    list.clearContents();
    EXPECT_EQ(list.size(), 3);
    EXPECT_TRUE(page->getContents().isNull());

    // Rewrites the stored file names in place, cutting at either kind of separator; a null name
    // stays null and does not become empty.
    list.removePaths();
    EXPECT_EQ(page->getFilename(), u"ch1.html");
    EXPECT_EQ(song->getFilename(), u"theme.m4a");
    EXPECT_TRUE(unnamed->getFilename().isNull());
}
