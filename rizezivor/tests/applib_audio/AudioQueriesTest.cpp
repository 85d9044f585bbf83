// The library's questions about audio: sources in use, downloadable and external WebM audio,
// the walk over every audio file, and telephone links.

#include "AudioLibrarySupport.h"

#include "common/media/AudioClips.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Reference.h"

#include <vector>

namespace applib_audio {
namespace {

using common::AudioFileInfo;
using common::FileVisitResult;

// Checks the library's answers about its audio and its telephone links, each of which has to look
// across several places: collections, clips, videos, background files, sections, the about text
// and footers. Whether a file is downloadable or external depends on the source its id points to,
// and a cache handed in by the caller remembers sources between questions. The walk tests use a
// recording visitor to show the order of files and how far a stop request reaches. Most tests
// begin with a negative answer, then add the one thing that should change it.
class AudioQueriesTest : public AudioLibraryTest {};

TEST_F(AudioQueriesTest, SourceUseAndRenamingReachEveryCollectionAndTheVideos) {
    auto first = addCollection(u"C01");
    auto second = addCollection(u"C02");
    auto gen = addChapterAudio(*addBook(*first, u"GEN"), 1, u"gen1.mp3", String(u"d1"));
    // The book in the second collection and the video share the source d2, while Genesis uses d1.
    // A rename that stopped at the first collection or forgot the videos would therefore show.
    auto mat = addChapterAudio(*addBook(*second, u"MAT"), 1, u"mat1.mp3", String(u"d2"));
    auto video = library->getVideos().add();
    video->setSourceId(String(u"d2"));

    EXPECT_TRUE(library->isAudioSourceUsed(String(u"d2")));
    EXPECT_FALSE(library->isAudioSourceUsed(String(u"d3")));

    library->updateAudioSourceId(String(u"d2"), String(u"d5"));
    EXPECT_EQ(mat->getAudioFile()->getAudioSourceId(), u"d5");
    EXPECT_EQ(video->getSourceId(), u"d5");
    EXPECT_EQ(gen->getAudioFile()->getAudioSourceId(), u"d1");
    // The old id must be free after the rename; one reference left behind would make this true.
    EXPECT_FALSE(library->isAudioSourceUsed(String(u"d2")));
    EXPECT_TRUE(library->isAudioSourceUsed(String(u"d5")));
}

TEST_F(AudioQueriesTest, CollectionsWithAudioFiles) {
    EXPECT_FALSE(library->hasContentAudio());
    // This collection has a book and a chapter but no audio, so it must be left out. The result
    // then holds C02 and C03 in library order.
    auto silent = addCollection(u"C01");
    addBook(*silent, u"GEN")->getOrAddChapter(1);
    auto second = addCollection(u"C02");
    addChapterAudio(*addBook(*second, u"MAT"), 1, u"mat1.mp3", String(u"a1"));
    auto third = addCollection(u"C03");
    addChapterAudio(*addBook(*third, u"MRK"), 1, u"mrk1.mp3", String(u"a1"));

    EXPECT_TRUE(library->hasContentAudio());
    auto withAudio = library->getBookCollectionsWithAudioFiles();
    ASSERT_EQ(withAudio.size(), 2);
    EXPECT_EQ(withAudio.get(0), second);
    EXPECT_EQ(withAudio.get(1), third);
    EXPECT_EQ(library->getBookCollections().size(), 3) << "the answer is a new list";
}

TEST_F(AudioQueriesTest, DownloadableAndExternalWebmAudioBySource) {
    // The ids are given out when a source is added, so they are kept here for the table instead of
    // being written as literals.
    const String downloadBoth =
        addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM})->getId();
    const String downloadStream = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::STREAM})->getId();
    const String vozoDownload = addSource(AudioSourceType::VOZO, {MediaAccessMethod::DOWNLOAD})->getId();
    const String folder = addSource(AudioSourceType::FOLDER, {MediaAccessMethod::DOWNLOAD})->getId();
    const String assets = addSource(AudioSourceType::ASSETS, {MediaAccessMethod::DOWNLOAD})->getId();
    struct Case {
        const char* name;
        String sourceId;
        const char16_t* filename;
        bool downloadable;
        bool externalWebm;
    };
    // Downloading needs both a fitting source type and the DOWNLOAD method: the folder has the
    // method but not the type, the stream-only source the type but not the method. External WebM
    // needs the .webm name and either a folder or a downloadable source. So a.webm in a folder
    // gives false and true, while a.mp3 from the vozo source gives true and false.
    const std::vector<Case> cases = {
        {"download and stream", downloadBoth, u"a.webm", true, true},
        {"stream only", downloadStream, u"a.webm", false, false},
        {"vozo with download, mp3", vozoDownload, u"a.mp3", true, false},
        {"folder", folder, u"a.webm", false, true},
        {"assets", assets, u"a.webm", false, false},
        {"source not configured", String(u"d9"), u"a.webm", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AudioFileInfo file;
        file.setFilename(String(c.filename));
        file.setAudioSourceId(c.sourceId);
        // A new cache for each case keeps sources found in one case from answering the next.
        // Within a case both questions share it, as they would during a walk.
        rizezivor::AppLibrary::AudioSourceCache cache;
        EXPECT_EQ(library->isDownloadableAudio(file, cache), c.downloadable);
        EXPECT_EQ(library->isExternalWebMAudio(file, cache), c.externalWebm);
    }
}

TEST_F(AudioQueriesTest, CacheAnswersBeforeTheConfiguredSources) {
    const String id = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::STREAM})->getId();
    AudioFileInfo file;
    file.setFilename(String(u"a.mp3"));
    file.setAudioSourceId(id);
    rizezivor::AppLibrary::AudioSourceCache cache;
    EXPECT_FALSE(library->isDownloadableAudio(file, cache));
    ASSERT_EQ(cache.size(), 1u) << "a source found in the configuration is kept for the walk";

    // This source has the same id as the configured one but allows downloading. The answer changes
    // to true without any change to the configuration, so the cache is asked first. A caller must
    // not keep a cache across changes to the sources.
    auto cached = std::make_shared<common::AudioSource>(id);
    cached->setType(AudioSourceType::DOWNLOAD);
    cached->getAccessMethods().insert(MediaAccessMethod::DOWNLOAD);
    cache[id] = cached;
    EXPECT_TRUE(library->isDownloadableAudio(file, cache));
}

TEST_F(AudioQueriesTest, WebmBackgroundFromAFolderIsExternalButNotDownloadable) {
    // The folder has no access methods at all, yet its WebM file counts as external: for a folder
    // the type is enough.
    const String folder = addSource(AudioSourceType::FOLDER)->getId();
    const String downloadBoth =
        addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM})->getId();
    auto book = addBook(*addCollection(u"C01"), u"GEN");
    // The main file names a source that is not configured, so it adds nothing to either answer,
    // and later changes come from the background file.
    auto info = addChapterAudio(*book, 1, u"gen1.mp3", String(u"a1"));
    EXPECT_FALSE(library->hasExternalWebMAudioFiles());
    EXPECT_FALSE(library->hasDownloadableAudioFiles());

    info->getBackgroundAudioFile()->setFilename(String(u"music.webm"));
    info->getBackgroundAudioFile()->setAudioSourceId(folder);
    EXPECT_TRUE(library->hasExternalWebMAudioFiles());
    EXPECT_FALSE(library->hasDownloadableAudioFiles());

    // Background files are never asked whether they can be downloaded.
    info->getBackgroundAudioFile()->setAudioSourceId(downloadBoth);
    EXPECT_FALSE(library->hasDownloadableAudioFiles());
}

TEST_F(AudioQueriesTest, SectionFilesCanBeDownloadable) {
    const String downloadBoth =
        addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD, MediaAccessMethod::STREAM})->getId();
    auto book = addBook(*addCollection(u"C01"), u"GEN");
    // The chapter's own file is an mp3 from an unconfigured source, so both positive answers below
    // must come from the section's file.
    addChapterAudio(*book, 1, u"gen1.mp3", String(u"a1"));
    auto section = book->addAudioSection(std::make_shared<rizezivor::Reference>(String(u"GEN"), 2, String(u"")));
    section->getAudioFile()->setFilename(String(u"gen2.webm"));
    section->getAudioFile()->setAudioSourceId(downloadBoth);
    EXPECT_TRUE(library->hasDownloadableAudioFiles());
    EXPECT_TRUE(library->hasExternalWebMAudioFiles());
}

// ----- Walking every audio file -----

/// Records the names it visits; answers TERMINATE for the names it is given.
class RecordingVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    // With the default empty list the visitor never asks to stop.
    explicit RecordingVisitor(std::vector<String> stopAt = {}) : mStopAt(std::move(stopAt)) {}
    // The name is recorded before the answer is chosen, so a file that stops the walk is still in
    // the list: stopping at gen1.mp3 leaves clip.mp3 and gen1.mp3.
    FileVisitResult visitFile(AudioFileInfo& file, common::FilePathResolver&) override {
        seen.push_back(file.getFilename());
        bool stop = std::find(mStopAt.begin(), mStopAt.end(), file.getFilename()) != mStopAt.end();
        return stop ? FileVisitResult::TERMINATE : FileVisitResult::CONTINUE;
    }
    // A failed file is not recorded, so a failure would show up as a name missing from the list.
    FileVisitResult visitFileFailed(AudioFileInfo&, common::FilePathResolver&, const common::IOException&) override {
        return FileVisitResult::CONTINUE;
    }
    std::vector<String> seen;

private:
    std::vector<String> mStopAt;
};

// Hands back the name unchanged, so the tests need no folders to resolve against.
class NameResolver : public common::FilePathResolver {
public:
    String getFullFilename(const String& filename) override { return filename; }
};

class AudioWalkTest : public AudioLibraryTest {
protected:
    // One clip and one file in each of two collections give every stage of the walk a name to stop
    // at.
    void SetUp() override {
        library->getAudioClips().addAudioClip(String(u"clip.mp3"));
        addChapterAudio(*addBook(*addCollection(u"C01"), u"GEN"), 1, u"gen1.mp3", String(u"a1"));
        addChapterAudio(*addBook(*addCollection(u"C02"), u"MAT"), 1, u"mat1.mp3", String(u"a1"));
    }
    NameResolver resolver;
};

TEST_F(AudioWalkTest, ClipsThenEveryCollection) {
    RecordingVisitor visitor;
    EXPECT_EQ(library->walkAudioFiles(visitor, resolver), FileVisitResult::CONTINUE);
    EXPECT_EQ(visitor.seen, (std::vector<String>{String(u"clip.mp3"), String(u"gen1.mp3"), String(u"mat1.mp3")}));
}

TEST_F(AudioWalkTest, StopOnAClipDoesNotStopTheCollections) {
    RecordingVisitor visitor({String(u"clip.mp3")});
    // The stop asked for by the clip is not passed on: all three names are seen and the walk still
    // reports CONTINUE. There is just one clip here, so this says nothing about further clips.
    EXPECT_EQ(library->walkAudioFiles(visitor, resolver), FileVisitResult::CONTINUE);
    EXPECT_EQ(visitor.seen.size(), 3u);
}

TEST_F(AudioWalkTest, StopInTheFirstCollectionSkipsTheSecond) {
    RecordingVisitor visitor({String(u"gen1.mp3")});
    // Unlike a stop on a clip, a stop inside a collection ends the whole walk and becomes its
    // result, so mat1.mp3 is never reached.
    EXPECT_EQ(library->walkAudioFiles(visitor, resolver), FileVisitResult::TERMINATE);
    EXPECT_EQ(visitor.seen, (std::vector<String>{String(u"clip.mp3"), String(u"gen1.mp3")}));
}

TEST_F(AudioQueriesTest, WebmAudioByExtensionInAnyLetterCase) {
    EXPECT_FALSE(library->hasWebmAudio()) << "no audio files at all";
    auto book = addBook(*addCollection(u"C01"), u"GEN");
    addChapterAudio(*book, 1, u"gen1.mp3", String(u"a1"));
    // The name contains "webm" but the extension is mp3, so a plain text search in the name would
    // answer wrongly.
    addChapterAudio(*book, 2, u"webm.mp3", String(u"a1"));
    EXPECT_FALSE(library->hasWebmAudio());
    addChapterAudio(*book, 3, u"gen3.WEBM", String(u"a1"));
    EXPECT_TRUE(library->hasWebmAudio());

    // A separate library is needed because the first one already answers true; here a clip is the
    // only audio.
    auto clipsOnly = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    clipsOnly->getAudioClips().addAudioClip(String(u"jingle.webm"));
    EXPECT_TRUE(clipsOnly->hasWebmAudio());
}

// ----- Telephone links -----

TEST_F(AudioQueriesTest, TelephoneLinksInTheAboutTextOrAFooter) {
    EXPECT_FALSE(library->hasPhoneNumberLink());
    // The text holds a link of another kind and the letters "tel:" outside any link. Neither is
    // enough: the scheme has to be inside a link's address.
    library->getAbout().setText(String(u"<a href=\"mailto:x@example.org\">Write</a> tel: 123"));
    EXPECT_FALSE(library->hasPhoneNumberLink());

    // Tag, attribute and scheme are in capitals, so matching must ignore letter case.
    library->getAbout().setText(String(u"Call <A HREF=\"TEL:+4412345\">us</A>"));
    EXPECT_TRUE(library->hasPhoneNumberLink());

    // The about text is emptied so that the answers below depend on the footers alone.
    library->getAbout().setText(String(u""));
    auto first = addCollection(u"C01");
    auto second = addCollection(u"C02");
    first->getFooter().add(String(u"en"), String(u"No number here"));
    EXPECT_FALSE(library->hasPhoneNumberLink());
    second->getFooter().add(String(u"en"), String(u"Plain"));
    // The link sits in the second language of the second collection's footer, so a search that
    // looked only at the first of either would miss it.
    second->getFooter().add(String(u"fr"), String(u"<a href=\"tel:123\">Appelez</a>"));
    EXPECT_TRUE(library->hasPhoneNumberLink());
}

} // namespace
} // namespace applib_audio
