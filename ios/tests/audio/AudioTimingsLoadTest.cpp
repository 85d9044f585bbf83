/*
 * Checks how AudioFileManagerIOS finds timing files below the assets folder, reads them in each
 * storage form and fills the timings with text. A test writes a file, names it in the AudioInfo,
 * builds the manager and loads; the labels then appear in the AudioInfo that fixture and chapter
 * share. makeManager has to come before load, because the manager pointer starts out null. The
 * path tests at the end need no files and build their own managers.
 */
#include "ios/AudioFileManagerIOS.h"

#include "common/build/TomewrightProgram.h"
#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "common/tests/io/IoTestSupport.h"
#include "ios/FileManagerIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using common::String;
using common::StringList;
using ios::AudioFileManagerIOS;

// Encrypted assets here are "deciphered" by turning "|" into line ends, so a test sees
// that the last line went through the hook.
class PipeFileManager : public ios::FileManagerIOS {
public:
    // Text without a bar comes back unchanged, so a missing call shows only where a test file
    // contains one.
    String decrypt(const String& text) override { return text.replace(u"|", u"\n"); }
};

class AudioTimingsLoadTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        // A dot in the assets folder must not make encrypted names read as plain ones.
        std::filesystem::create_directories(mFolder / "app.assets" / "audio");
        mAssets = String::fromUtf8(path("app.assets"));
        mFiles->setAssetsPath(mAssets);
        // Plain storage is the starting point; the test of storage forms sets the flag again for
        // each case.
        mLibrary->setDataCompressed(false);
        mChapter = std::make_shared<rizezivor::Chapter>(0, 1);
        for (const char16_t* verse : {u"1", u"2a", u"2b"}) mChapter->addElement(u"v", verse, u"text");
        mAudio = mBook->addAudio(1);
        mAudio->addAudioFile(u"B01.mp3");
        // Chapter and fixture refer to the same AudioInfo, which is how labels() sees what a load
        // through the chapter has stored.
        mChapter->setAudioInfo(mAudio);
    }

    std::string asset(const std::string& name) const { return path("app.assets/" + name); }
    void load() { mManager->loadAudioTimingsForChapter(mBook, mChapter); }
    std::vector<String> labels() {
        std::vector<String> result;
        for (const auto& timing : *mAudio->getTimings()) result.push_back(timing->getLabel());
        return result;
    }

    std::shared_ptr<rizezivor::AppLibrary> mLibrary = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    std::shared_ptr<PipeFileManager> mFiles = std::make_shared<PipeFileManager>();
    String mAssets;
    std::unique_ptr<AudioFileManagerIOS> mManager;
    std::shared_ptr<rizezivor::Book> mBook = std::make_shared<rizezivor::Book>();
    std::shared_ptr<rizezivor::Chapter> mChapter;
    std::shared_ptr<rizezivor::AudioInfo> mAudio;

    // Kept out of SetUp so that a test can first settle the library's settings and the files on
    // disk.
    void makeManager() { mManager = std::make_unique<AudioFileManagerIOS>(mLibrary, mFiles, mAssets, nullptr); }
};

TEST_F(AudioTimingsLoadTest, PlainCompressedAndEncryptedTimingFiles) {
    // The files say 2ab. As 2a is a verse of this chapter, the label is expected as 2a=b, with
    // verse and phrase kept apart.
    const std::vector<String> expected = {u"1", u"2a", u"2a=b"};
    struct Case {
        const char* name;
        bool compressed;
        std::string file;
        std::function<void(const std::string&)> write;
    };
    // The text starts with a UTF-8 byte order mark, which must not become part of the first
    // number. The literal is split after it because a hex escape takes in all hex digits that
    // follow, and the 0 would be read as part of the last byte.
    const std::string lines = "\xEF\xBB\xBF" "0\t1\t1\n1\t2\t2a\n2\t3\t2ab\n";
    // The encrypted case has a file name without an extension and a first line that must yield no
    // timing. Its timings all sit in the last line, so they appear only if that line goes through
    // decrypt, which turns the bars into line ends.
    const std::vector<Case> cases = {
        {"plain text", false, "audio/B01.txt", [&](const std::string& p) { writeBytes(p, lines); }},
        {"encrypted asset text", false, "audio/B01TIMING",
         [&](const std::string& p) { writeBytes(p, "ignored line\n0\t1\t1|1\t2\t2a|2\t3\t2ab\n"); }},
        {"compressed", true, "audio/B01.txt", [&](const std::string& p) {
             // ASSERT_TRUE leaves just this lambda when it fails; the loop goes on to load and
             // compare the labels.
             ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringListToFile(
                 {u"0\t1\t1", u"1\t2\t2a", u"2\t3\t2ab"}, String::fromUtf8(p)));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Timings that are already loaded are kept, so without this the later cases would pass on
        // the result of the first.
        mAudio->getTimings()->clear();
        mLibrary->setDataCompressed(c.compressed);
        c.write(asset(c.file));
        mAudio->setTimingFilename(String::fromUtf8(c.file));
        makeManager();
        load();
        EXPECT_EQ(labels(), expected);
    }
}

TEST_F(AudioTimingsLoadTest, NamesThatLeaveTheAssetsFolderAreRefused) {
    // The file exists and holds a valid line, so empty timings point to the refusal and not to a
    // missing file.
    writeBytes(path("outside.txt"), "0\t1\t1\n");
    makeManager();
    // The second name starts inside the assets folder but ends one level above it, so looking at
    // the first part of a name is not enough.
    for (const char16_t* name : {u"../outside.txt", u"audio/../../outside.txt", u"/etc/hostname"}) {
        SCOPED_TRACE(String(name).toUtf8());
        mAudio->setTimingFilename(name);
        load();
        EXPECT_FALSE(mAudio->hasTimings());
        EXPECT_TRUE(mManager->getAudioFilename(name).isNull());
    }
    EXPECT_TRUE(logged("refused a name that would leave its folder"));
}

TEST_F(AudioTimingsLoadTest, MissingFileIsRetriedAndLoadedFileIsKept) {
    makeManager();
    mAudio->setTimingFilename(u"audio/B01.txt");
    load();
    // A failed load must not be remembered as done: the same manager finds the file once it has
    // been written.
    EXPECT_FALSE(mAudio->hasTimings());
    writeBytes(asset("audio/B01.txt"), "0\t1\t1\n");
    load();
    EXPECT_EQ(labels(), std::vector<String>{u"1"});
    // The file now has a second line, but timings that have been loaded are not read again, so the
    // labels stay at one.
    writeBytes(asset("audio/B01.txt"), "0\t1\t1\n1\t2\t2\n");
    load();
    EXPECT_EQ(labels(), std::vector<String>{u"1"});
}

TEST_F(AudioTimingsLoadTest, TimingsGetPhraseTextFromTheLibraryConfiguration) {
    auto chapter = std::make_shared<rizezivor::Chapter>(1, 2);
    chapter->addElement(u"s1", u"", u"The Heading");
    chapter->addElement(u"v", u"1", u"One, and two.");
    auto audio = mBook->addAudio(2);
    audio->addAudioFile(u"B02.mp3");
    chapter->setAudioInfo(audio);
    writeBytes(asset("audio/B02.txt"), "0\t1\ts1\n1\t2\t1a\n2\t3\t1b\n");
    audio->setTimingFilename(u"audio/B02.txt");
    makeManager();
    mManager->loadAudioTimingsForChapter(mBook, chapter);
    const rizezivor::Timings& timings = *audio->getTimings();
    ASSERT_EQ(timings.size(), 3);

    // The verse "One, and two." is split after the comma, and the parts go to the timings 1a and
    // 1b in order.
    mManager->addTextToTimings(mBook, chapter, true);
    EXPECT_EQ(timings.get(0)->getText(), u"The Heading");
    EXPECT_EQ(timings.get(1)->getText(), u"One,");
    EXPECT_EQ(timings.get(2)->getText(), u"and two.");
    // With false the heading loses its text, while the phrase 1a keeps its own, as the last check
    // shows.
    mManager->addTextToTimings(mBook, chapter, false);
    EXPECT_EQ(timings.get(0)->getText(), u"");

    // Without a library there is no configuration to split by: the texts stay as they are.
    AudioFileManagerIOS().addTextToTimings(mBook, chapter, true);
    EXPECT_EQ(timings.get(1)->getText(), u"One,");
}

TEST(AudioFileManagerIOSPathTest, AudioFilenameJoinsTheAssetsPath) {
    struct Case {
        const char16_t* assets;
        const char16_t* name;
        const char16_t* path;
    };
    // The parts are joined with a slash whether or not the folder already ends in one. The doubled
    // slash is expected as it is; POSIX paths treat it as a single one.
    const Case cases[] = {
        {u"/x/assets", u"b01.mp3", u"/x/assets/b01.mp3"},
        {u"/x/assets/", u"b01.mp3", u"/x/assets//b01.mp3"},
        {u"/x/assets", u"audio/b01.txt", u"/x/assets/audio/b01.txt"},
    };
    for (const Case& c : cases) {
        AudioFileManagerIOS manager(nullptr, nullptr, c.assets, nullptr);
        EXPECT_EQ(manager.getAudioFilename(c.name), String(c.path));
        // The same names that resolve in the assets folder give no path for external storage.
        EXPECT_TRUE(manager.getAudioFilenameFromExternalStorage(nullptr, nullptr, c.name).isNull());
    }
    AudioFileManagerIOS manager(nullptr, nullptr, u"/x/assets", nullptr);
    // The length is passed because the name holds a null character, at which a plain literal would
    // end, leaving just "a". C file functions would also stop there and open another file than the
    // one named.
    EXPECT_TRUE(manager.getAudioFilename(String(u"a\0b.mp3", 7)).isNull());
    EXPECT_TRUE(manager.getAudioFilename(String()).isNull());
    // No assets folder: no path at the root of the file system.
    EXPECT_TRUE(AudioFileManagerIOS().getAudioFilename(u"b01.mp3").isNull());
    EXPECT_TRUE(AudioFileManagerIOS(nullptr, nullptr, String(), nullptr).getAudioFilename(u"b01.mp3").isNull());
}

} // namespace
