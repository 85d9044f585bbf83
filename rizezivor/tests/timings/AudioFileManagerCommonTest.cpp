/*
 * Checks how the audio manager finds timing files, loads them and attaches them to an AudioInfo,
 * and also its download queue and download addresses. For packaged files, TestAudioManager turns a
 * name into a full path, MemoryFileManager looks that path up in a map and records the call, and
 * the parsed timings land in the AudioInfo of the chapter or book. External files are real files
 * in a temporary folder and bypass that map. The tests therefore read the result from the
 * AudioInfo and the route taken from the recorded calls.
 */
#include "rizezivor/audio/AudioFileManagerCommon.h"

#include "common/appdef/AppConfig.h"
#include "common/build/TomewrightProgram.h"
#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/tests/io/IoTestSupport.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/audio/AudioDownloadItems.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/StoryBookAudioMode.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::StringList;

// Files by full path, in memory; records how each was asked for.
class MemoryFileManager : public common::FileManagerCommon {
public:
    // This route finds nothing and is not recorded, so a manager that took it would leave both
    // calls and the timings empty.
    String loadAssetsFileToStringBuilder(const String&, bool) override { return String(); }
    // Gives the file as one text, each line closed by a line feed, where
    // loadAssetsFileToStringList() gives separate lines. A path not in the map yields a default
    // String.
    String loadStringFromCompressedFile(const String& fileName) override {
        calls.push_back(u"compressed " + fileName);
        auto found = files.find(fileName);
        if (found == files.end()) return String();
        String text(u"");
        for (const String& line : found->second) text.append(line).append(u"\n");
        return text;
    }
    // Nothing is decrypted here; the flag only chooses the prefix of the recorded call. A missing
    // file is nullopt, which differs from a file that exists with no lines.
    std::optional<StringList> loadAssetsFileToStringList(const String& fileName, bool encrypted) override {
        calls.push_back((encrypted ? u"encrypted " : u"plain ") + fileName);
        auto found = files.find(fileName);
        if (found == files.end()) return std::nullopt;
        return found->second;
    }
    std::map<String, StringList> files;
    // Filled before the lookup, so a request for a missing file counts as well, in the order the
    // requests came.
    std::vector<String> calls;
};

// Packaged files lie under /pkg.v1 (a folder with a dot); external files where the test says.
class TestAudioManager : public AudioFileManagerCommon {
public:
    using AudioFileManagerCommon::AudioFileManagerCommon;
    String getAudioFilename(const String& filename) override { return u"/pkg.v1/" + filename; }
    // Records the request as source id and file name before answering, so a test can tell "not
    // asked" from "asked, nothing found". The source must not be null.
    String getAudioFilenameFromExternalStorage(const BookPtr&, const std::shared_ptr<common::AudioSource>& source,
                                               const String& filename) override {
        askedExternal.push_back(source->getId() + u":" + filename);
        return externalFolder.isNull() ? String() : externalFolder + u"/" + filename;
    }
    // Null until a test sets it; up to then external lookups return a null String.
    String externalFolder;
    std::vector<String> askedExternal;
};

class AudioFileManagerCommonTest : public common::testing::TempFolderTest {
protected:
    // The order matters: the base class prepares the temporary folder, the manager needs the
    // library and the file manager, and freshAudio() needs both the chapter and mFiles.
    void SetUp() override {
        TempFolderTest::SetUp();
        mLibrary = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
        mLibrary->setDataCompressed(false);
        mFiles = std::make_shared<MemoryFileManager>();
        mManager = std::make_unique<TestAudioManager>(mLibrary, mFiles);
        mChapter = std::make_shared<Chapter>(0, 3);
        // The lettered verses 3a and 3b let the tests see whether the chapter's verse numbers
        // reach the timing reader.
        for (const char16_t* verse : {u"1", u"2", u"3a", u"3b"}) mChapter->addElement(u"v", verse, u"text");
        freshAudio();
    }

    // An AudioInfo that already has timings is not loaded again, so a test that loads repeatedly
    // needs a new one each time. The stored files and recorded calls are cleared with it.
    void freshAudio() {
        mAudio = std::make_shared<AudioInfo>();
        mAudio->addAudioFile(u"JHN_03.mp3");
        mChapter->setAudioInfo(mAudio);
        mFiles->files.clear();
        mFiles->calls.clear();
    }

    std::shared_ptr<AppLibrary> mLibrary;
    // Shared with the manager, so files added after SetUp() are seen by the next load.
    std::shared_ptr<MemoryFileManager> mFiles;
    std::unique_ptr<TestAudioManager> mManager;
    std::shared_ptr<Book> mBook = std::make_shared<Book>();
    std::shared_ptr<Chapter> mChapter;
    std::shared_ptr<AudioInfo> mAudio;
};

TEST_F(AudioFileManagerCommonTest, ReadsThePackagedFileInEachStorageMode) {
    struct Case {
        bool compressed;
        const char16_t* name;
        const char16_t* call;
    };
    // Compressed data decides first. Otherwise a name with an extension is read as plain text and
    // a name without one as encrypted.
    const Case cases[] = {
        {false, u"JHN03.txt", u"plain /pkg.v1/JHN03.txt"},
        // The dot of the folder does not count: the file's own name has none.
        {false, u"JHN03", u"encrypted /pkg.v1/JHN03"},
        {true, u"JHN03.txt", u"compressed /pkg.v1/JHN03.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.call).toUtf8());
        freshAudio();
        mLibrary->setDataCompressed(c.compressed);
        // With 3a among the chapter's verses, the label 3ab is read as verse 3a, phrase b, and
        // comes back as 3a=b.
        mFiles->files[u"/pkg.v1/" + String(c.name)] = {u"0\t1\t1", u"1\t2\t3ab"};
        mAudio->setTimingFilename(c.name);
        mManager->loadAudioTimingsForChapter(mBook, mChapter);
        // The whole list is compared, so a second attempt in another storage mode would fail here
        // too.
        ASSERT_EQ(mFiles->calls, std::vector<String>{String(c.call)});
        ASSERT_EQ(mAudio->getTimings()->size(), 2);
        // The chapter's lettered verse 3a was known to the reader.
        EXPECT_EQ(mAudio->getTimings()->get(1)->getVerse(), u"3a");
        EXPECT_EQ(mAudio->getTimings()->get(1)->getLabel(), u"3a=b");
    }
}

TEST_F(AudioFileManagerCommonTest, LoadsOnceAndRetriesAMissingFile) {
    mAudio->setTimingFilename(u"JHN03.txt");
    mManager->loadAudioTimingsForChapter(mBook, mChapter);
    EXPECT_FALSE(mAudio->hasTimings());
    // The failed first load left no mark that would stop a second one, so the file is found once
    // it exists.
    mFiles->files[u"/pkg.v1/JHN03.txt"] = {u"0\t1\t1"};
    mManager->loadAudioTimingsForChapter(mBook, mChapter);
    EXPECT_EQ(mAudio->getTimings()->size(), 1);
    mFiles->files[u"/pkg.v1/JHN03.txt"] = {u"0\t1\t1", u"1\t2\t2"};
    // Neither a longer file nor a new timing name causes a reload once timings are present. Two
    // calls in all remain: the miss and the successful load.
    mAudio->setTimingFilename(u"other.txt");
    mManager->loadAudioTimingsForChapter(mBook, mChapter);
    mManager->loadTimingsFile(BookChapter(mBook, mChapter));
    EXPECT_EQ(mAudio->getTimings()->size(), 1);
    EXPECT_EQ(mFiles->calls.size(), 2u);
}

TEST_F(AudioFileManagerCommonTest, NothingWithoutChapterOrTimingFile) {
    // The file is present, so a load that got past the checks would succeed and be recorded. An
    // empty call list thus shows that each attempt stopped before touching storage.
    mFiles->files[u"/pkg.v1/JHN03.txt"] = {u"0\t1\t1"};
    mAudio->setTimingFilename(u"JHN03.txt");
    mManager->loadAudioTimingsForChapter(mBook, nullptr);
    mManager->loadAudioTimingsForChapter(nullptr, mChapter);
    // A name of blanks only counts as no timing file.
    mAudio->setTimingFilename(u"  ");
    mManager->loadAudioTimingsForChapter(mBook, mChapter);
    mManager->loadTimingsFile(mBook, mChapter);  // the audio file's source is unknown
    EXPECT_TRUE(mFiles->calls.empty());
    EXPECT_FALSE(mAudio->hasTimings());
}

TEST_F(AudioFileManagerCommonTest, TimingFileBesideAnExternalAudioFile) {
    std::filesystem::create_directories(mFolder / "external");
    // Written to disk because an external timing file is read from the file system, not through
    // mFiles; the last check of this test confirms it.
    writeBytes(path("external/JHN_03.txt"), "0\t1\t1\n1\t2\t3a\n");
    for (auto [id, type] : {std::pair{u"a1", common::AudioSourceType::ASSETS}, {u"d1", common::AudioSourceType::DOWNLOAD}}) {
        auto source = std::make_shared<common::AudioSource>(String(id));
        source->setType(type);
        mLibrary->getAppConfig().getAudioSources().add(source);
    }
    mManager->externalFolder = String::fromUtf8(path("external"));
    // Audio from an ASSETS source is packaged, so no external path is even asked for and no
    // timings appear.
    mAudio->getFirstAudioFile()->setAudioSourceId(u"a1");
    mManager->loadTimingsFile(mBook, mChapter);
    EXPECT_TRUE(mManager->askedExternal.empty());
    EXPECT_FALSE(mAudio->hasTimings());

    mAudio->getFirstAudioFile()->setAudioSourceId(u"d1");
    mManager->loadTimingsFile(mBook, mChapter);
    // No timing name was set; it is derived from the audio file by changing the extension,
    // JHN_03.mp3 to JHN_03.txt.
    EXPECT_EQ(mManager->askedExternal, std::vector<String>{u"d1:JHN_03.txt"});
    // After the load the AudioInfo holds the full path and the type FOLDER, although the audio
    // itself belongs to a DOWNLOAD source.
    EXPECT_EQ(mAudio->getTimingFilename(), String::fromUtf8(path("external/JHN_03.txt")));
    EXPECT_EQ(mAudio->getTimingSourceType(), common::AudioSourceType::FOLDER);
    ASSERT_EQ(mAudio->getTimings()->size(), 2);
    EXPECT_EQ(mAudio->getTimings()->get(1)->getVerse(), u"3a");
    EXPECT_TRUE(mFiles->calls.empty());
}

TEST_F(AudioFileManagerCommonTest, ExternalFileWithoutLinesGivesFalse) {
    writeBytes(path("empty.txt"), "");
    AudioInfo info;
    // A file without lines and a missing file give the same answer, and neither leaves timings in
    // info.
    EXPECT_FALSE(mManager->loadTimingsFromExternalFile(String::fromUtf8(path("empty.txt")), info, nullptr));
    EXPECT_FALSE(mManager->loadTimingsFromExternalFile(String::fromUtf8(path("missing.txt")), info, nullptr));
    EXPECT_FALSE(info.hasTimings());
}

TEST_F(AudioFileManagerCommonTest, ConfigurationComesFromTheLibrary) {
    // Compares addresses: the manager hands out the library's own configuration, not a copy.
    EXPECT_EQ(mManager->getConfig(), &mLibrary->getConfig());
    // A manager made without a library or file manager must answer with null or false instead of
    // failing. The timing name is set below so that false cannot come from a missing name.
    TestAudioManager bare;
    EXPECT_EQ(bare.getConfig(), nullptr);
    AudioInfo info;
    info.setTimingFilename(u"x.txt");
    EXPECT_FALSE(bare.loadTimingsFromAssetsFile(info, nullptr));
}

TEST_F(AudioFileManagerCommonTest, StoryBookWithoutAChapterReadsWithoutVerseNumbers) {
    mBook->setBookType(BookType::PICTURE_STORY);
    mBook->setStoryBookAudioMode(StoryBookAudioMode::SINGLE_FILE);
    // The audio belongs to the book itself here, so it can be found with a null chapter.
    auto audio = mBook->addAudio(1);
    audio->addAudioFile(u"story.mp3");
    audio->setTimingFilename(u"story.txt");
    mFiles->files[u"/pkg.v1/story.txt"] = {u"0\t1\t3a"};
    mManager->loadTimingsFile(mBook, nullptr);
    ASSERT_TRUE(audio->hasTimings());
    EXPECT_EQ(audio->getTimings()->get(0)->getLabel(), u"3a");
    // The label reads 3a whether it means verse 3a or phrase a of verse 3; only the phrase index
    // tells them apart. Without a chapter there is no verse list, so the letter becomes a phrase.
    EXPECT_EQ(audio->getTimings()->get(0)->getPhraseIndex(), u"a") << "no lettered verse 3a was known";
}

TEST_F(AudioFileManagerCommonTest, DownloadQueueInOrder) {
    EXPECT_FALSE(mManager->hasAudioDownloadItems());
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), nullptr);
    auto collection = std::make_shared<BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    mBook->setBookId(u"JHN");
    AudioDownloadItems items;
    auto first = items.add(collection, mBook, 3, mAudio->getAudioFile());
    auto second = items.add(collection, mBook, 4, std::make_shared<common::AudioFileInfo>());
    mManager->addAudioDownloadItemsToQueue(items);
    // Source and target are the same queue, so reading until its end while appending would never
    // finish. Two items become four, and they come out as first, second, first, second.
    mManager->addAudioDownloadItemsToQueue(mManager->getAudioDownloadItems());  // its own queue: once more, no loop
    EXPECT_TRUE(mManager->hasAudioDownloadItems());
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), first);
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), second);
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), first);
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), second);
    EXPECT_EQ(mManager->popNextAudioDownloadItemFromQueue(), nullptr);
}

TEST(AudioFileManagerCommonDownloadTest, DownloadFilePath) {
    struct Case {
        const char16_t* address;
        const char16_t* file;
        const char16_t* path;
    };
    // A slash is put between address and file only where the address does not end in one, and the
    // space in John 3.mp3 becomes %20.
    const Case cases[] = {
        {u"https://a.example/audio/", u"John 3.mp3", u"https://a.example/audio/John%203.mp3"},
        {u"https://a.example/audio", u"J3.mp3", u"https://a.example/audio/J3.mp3"},
        {u"", u"J3.mp3", u"/J3.mp3"},
    };
    for (const Case& c : cases) {
        common::AudioSource source(u"d1");
        source.setHttpAddress(c.address);
        EXPECT_EQ(AudioFileManagerCommon::getDownloadFilePath(source, c.file), String(c.path));
    }
}

} // namespace
} // namespace rizezivor
