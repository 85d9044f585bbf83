// The Android permissions, notification reasons and minimum Android level of a library.

#include "AudioLibrarySupport.h"

#include "common/android/AndroidMinSDK.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/font/FontHandling.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/services/FirebaseConfig.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/RadioStations.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <vector>

namespace applib_audio {
namespace {

using common::StringList;

// The tests compare whole lists, so a wrong order fails a case just as a missing or extra
// permission does. READ_STORAGE and MEDIA_AUDIO come as a pair wherever an audio file has to be
// read from shared storage.
const String INTERNET(u"android.permission.INTERNET");
const String NETWORK(u"android.permission.ACCESS_NETWORK_STATE");
const String READ_STORAGE(u"android.permission.READ_EXTERNAL_STORAGE");
const String WRITE_STORAGE(u"android.permission.WRITE_EXTERNAL_STORAGE");
const String MEDIA_AUDIO(u"android.permission.READ_MEDIA_AUDIO");
const String MEDIA_VIDEO(u"android.permission.READ_MEDIA_VIDEO");
const String NOTIFICATIONS(u"android.permission.POST_NOTIFICATIONS");
const String BOOT(u"android.permission.RECEIVE_BOOT_COMPLETED");
const String ALARM(u"android.permission.SCHEDULE_EXACT_ALARM");

// GoogleTest builds a new fixture object for each test, so sources, books and features set up in
// one test do not reach the next.
class PermissionsTest : public AudioLibraryTest {
protected:
    // Starts from an empty list on each call, so the answer reflects the library as it stands at
    // that moment. Several tests rely on this: they call it, change a feature and call it again.
    StringList permissions() {
        StringList list;
        library->addPermissions(list);
        return list;
    }
};

// A book with a chapter but no audio file gives no reason for a permission. This is the baseline
// for the other tests: whatever they find comes from what they add.
TEST_F(PermissionsTest, NothingToAskForAddsNothing) {
    auto collection = addCollection(u"C01");
    addBook(*collection, u"GEN")->getOrAddChapter(1);
    EXPECT_TRUE(permissions().empty());
}

// Calls the per-file method directly with a file that belongs to no book. The result then depends
// on three inputs alone: the source id, the filename and the media store flag.
TEST_F(PermissionsTest, PermissionsOfOneAudioFileBySourceType) {
    const String download = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD})->getId();
    const String folder = addSource(AudioSourceType::FOLDER)->getId();
    const String assets = addSource(AudioSourceType::ASSETS)->getId();
    const String vozoStream = addSource(AudioSourceType::VOZO, {MediaAccessMethod::STREAM})->getId();
    // The access methods decide for this source type. With STREAM alone the file needs INTERNET
    // and NETWORK; with DOWNLOAD added it needs the storage permissions as well.
    const String vozoBoth =
        addSource(AudioSourceType::VOZO, {MediaAccessMethod::STREAM, MediaAccessMethod::DOWNLOAD})->getId();
    struct Case {
        const char* name;
        String sourceId;
        const char16_t* filename;
        // Matters for .webm names only. For the download source, a.webm with true puts MEDIA_VIDEO
        // between MEDIA_AUDIO and WRITE_STORAGE, while a.mp3 with true gives the same list as with
        // false.
        bool webmToMediaStore;
        // In the order in which the method adds them. An empty list stands for a file that asks
        // for nothing, as with assets or an id whose source type is unknown.
        StringList expected;
    };
    const std::vector<Case> cases = {
        {"download mp3", download, u"a.mp3", false, {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, WRITE_STORAGE}},
        {"download webm, media store off", download, u"a.webm", false,
         {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, WRITE_STORAGE}},
        {"download webm, media store on", download, u"a.webm", true,
         {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, MEDIA_VIDEO, WRITE_STORAGE}},
        {"download mp3, media store on", download, u"a.mp3", true,
         {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, WRITE_STORAGE}},
        {"folder webm, media store on", folder, u"a.webm", true, {READ_STORAGE, MEDIA_AUDIO, MEDIA_VIDEO}},
        {"folder mp3", folder, u"a.mp3", false, {READ_STORAGE, MEDIA_AUDIO}},
        {"assets", assets, u"a.mp3", true, {}},
        {"vozo streaming only", vozoStream, u"a.mp3", false, {INTERNET, NETWORK}},
        {"vozo with download", vozoBoth, u"a.webm", true,
         {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, MEDIA_VIDEO, WRITE_STORAGE}},
        {"no source type for the first letter", String(u"x1"), u"a.mp3", false, {}},
        {"empty source id", String(u""), u"a.mp3", false, {}},
        // The type comes from the id's first letter even when no such source is configured.
        {"download type, source missing", String(u"d9"), u"a.mp3", false,
         {INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, WRITE_STORAGE}},
    };
    for (const Case& c : cases) {
        // Puts the case name into the failure message, since all cases share the one EXPECT_EQ
        // below.
        SCOPED_TRACE(c.name);
        common::AudioFileInfo file;
        file.setFilename(String(c.filename));
        file.setAudioSourceId(c.sourceId);
        // The method adds to the list it is given, so each case needs a new one; a shared list
        // would carry over the permissions of earlier cases.
        StringList list;
        library->addPermissionsForAudioFile(list, file, c.webmToMediaStore);
        EXPECT_EQ(list, c.expected);
    }
}

// Both chapters use the same source and need the same permissions, so the second must add nothing
// to what the first has put in the list.
TEST_F(PermissionsTest, DownloadedChaptersNeedTheNetworkAndStorageOnceEach) {
    const String download = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD})->getId();
    auto collection = addCollection(u"C01");
    auto book = addBook(*collection, u"GEN");
    addChapterAudio(*book, 1, u"gen1.webm", download);
    addChapterAudio(*book, 2, u"gen2.webm", download);
    EXPECT_EQ(permissions(), (StringList{INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, WRITE_STORAGE}));

    // The app feature supplies what the flag does in the per-file test above. It is read on each
    // call, so the same library now asks for MEDIA_VIDEO too, because the chapter files are .webm.
    setAppFeature(u"audio-storage-location-webm", u"media-store");
    EXPECT_EQ(permissions(), (StringList{INTERNET, NETWORK, READ_STORAGE, MEDIA_AUDIO, MEDIA_VIDEO, WRITE_STORAGE}));
}

TEST_F(PermissionsTest, BackgroundAndSectionFilesCountToo) {
    const String folder = addSource(AudioSourceType::FOLDER)->getId();
    const String download = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD})->getId();
    auto collection = addCollection(u"C01");
    auto book = addBook(*collection, u"GEN");
    // The chapter's own file adds nothing here, so the two permissions expected below can come
    // only from the background file and its folder source.
    auto info = addChapterAudio(*book, 1, u"gen1.mp3", String(u"a1"));
    info->getBackgroundAudioFile()->setFilename(String(u"music.mp3"));
    info->getBackgroundAudioFile()->setAudioSourceId(folder);
    EXPECT_EQ(permissions(), (StringList{READ_STORAGE, MEDIA_AUDIO}));

    // The section's download source needs five permissions, two of which the background file has
    // already put in the list. The other three are appended, so the order follows first need:
    // READ_STORAGE, MEDIA_AUDIO, then INTERNET, NETWORK and WRITE_STORAGE.
    auto section = book->addAudioSection(std::make_shared<rizezivor::Reference>(String(u"GEN"), 2, String(u"")));
    section->getAudioFile()->setFilename(String(u"section.mp3"));
    section->getAudioFile()->setAudioSourceId(download);
    EXPECT_EQ(permissions(), (StringList{READ_STORAGE, MEDIA_AUDIO, INTERNET, NETWORK, WRITE_STORAGE}));
}

TEST_F(PermissionsTest, MediaStoreVideosFromANonAssetsSourceNeedReadMediaVideoOnce) {
    const String assets = addSource(AudioSourceType::ASSETS)->getId();
    const String download = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD})->getId();
    // A null filename leaves the video's filename unset, which differs from setting an empty one.
    auto addVideo = [&](const char16_t* filename, const String& sourceId) {
        auto video = library->getVideos().add();
        if (filename != nullptr) video->setVideoFilename(String(filename));
        video->setSourceId(sourceId);
    };
    addVideo(nullptr, download);  // no local file: passed over
    // The assets video comes before the download ones, so the search must go on past a video that
    // needs nothing. The two download videos after it must still give a single entry.
    addVideo(u"first.mp4", assets);
    addVideo(u"second.mp4", download);
    addVideo(u"third.mp4", download);

    EXPECT_TRUE(permissions().empty()) << "app-specific storage is the default";
    // The storage feature alone turns the same videos into a reason for a permission. The list
    // holds MEDIA_VIDEO and no INTERNET, even though the source is a download source: unlike audio
    // files, these videos add no network permission.
    setAppFeature(u"video-storage-location", u"media-store");
    EXPECT_EQ(permissions(), StringList{MEDIA_VIDEO});
}

// The counterpart of the test above: the media store feature is on, but a video packed with the
// app is no reason to read shared videos. Both conditions must hold.
TEST_F(PermissionsTest, MediaStoreVideoFromAssetsOnlyNeedsNothing) {
    const String assets = addSource(AudioSourceType::ASSETS)->getId();
    auto video = library->getVideos().add();
    video->setVideoFilename(String(u"clip.mp4"));
    video->setSourceId(assets);
    setAppFeature(u"video-storage-location", u"media-store");
    EXPECT_TRUE(permissions().empty());
}

TEST_F(PermissionsTest, TextOnImageAndSharing) {
    auto first = addCollection(u"C01");
    auto second = addCollection(u"C02");
    // Set on the second collection only, so the check may not stop at the first one. One
    // collection that allows sharing is enough for the storage pair.
    second->getFeatures().addOrModify(String(u"bc-allow-share-video"), String(u"true"));
    EXPECT_EQ(permissions(), (StringList{READ_STORAGE, WRITE_STORAGE}));

    // What this feature adds shows as the difference from the list above: NOTIFICATIONS, placed
    // after the storage permissions, which stay single.
    setAppFeature(u"text-on-image", u"true");
    EXPECT_EQ(permissions(), (StringList{READ_STORAGE, WRITE_STORAGE, NOTIFICATIONS}));
}

TEST_F(PermissionsTest, VerseOfTheDayAndDailyReminderNeedNotificationsAndAlarms) {
    // Each feature gets a library of its own, which shows that either one alone is enough for all
    // three permissions. The fixture's library would keep the first feature during the second
    // round.
    for (const char16_t* feature : {u"verse-of-the-day", u"daily-reminder"}) {
        auto fresh = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        fresh->getAppConfig().getFeatures().addOrModify(String(feature), String(u"on"));
        StringList list;
        fresh->addPermissions(list);
        EXPECT_EQ(list, (StringList{NOTIFICATIONS, BOOT, ALARM})) << String(feature).toUtf8();
    }
}

TEST_F(PermissionsTest, RadioAssistantAndYouVersionNeedTheInternetOnce) {
    // The list handed in already holds INTERNET, so the method must look at the caller's entries
    // before adding, not just at those it has added itself.
    StringList list{INTERNET};
    library->getRadioStations().add(String(u"radio1"));
    library->addPermissions(list);
    EXPECT_EQ(list, StringList{INTERNET}) << "a permission already listed is not added again";

    // Radio station, assistant and YouVersion feature are now all present, and permissions()
    // starts from an empty list, so three reasons must still end in one entry.
    library->getAssistant().setEnabled(true);
    library->getYouVersionConfig().getFeatures().addOrModify(rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP,
                                                             String(u"true"));
    EXPECT_EQ(permissions(), StringList{INTERNET});

    // A library with nothing but the assistant switched on. The combined check above would pass
    // even if just one of the three reasons worked; this one and the next test two of them alone.
    auto assistantOnly = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    assistantOnly->getAssistant().setEnabled(true);
    StringList fromAssistant;
    assistantOnly->addPermissions(fromAssistant);
    EXPECT_EQ(fromAssistant, StringList{INTERNET});

    auto youVersionOnly = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
    youVersionOnly->getYouVersionConfig().getFeatures().addOrModify(
        rizezivor::YouVersionConfig::FEATURE_ADD_BIBLES_IN_APP, String(u"true"));
    StringList fromYouVersion;
    youVersionOnly->addPermissions(fromYouVersion);
    EXPECT_EQ(fromYouVersion, StringList{INTERNET});
}

// Uses getPermissions, which returns its own list instead of filling the caller's. INTERNET has
// two reasons here, the download source and the assistant, so a missing duplicate check would
// show.
TEST_F(PermissionsTest, ManifestListHoldsEachPermissionOnce) {
    const String download = addSource(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD})->getId();
    auto collection = addCollection(u"C01");
    addChapterAudio(*addBook(*collection, u"GEN"), 1, u"gen1.mp3", download);
    library->getAssistant().setEnabled(true);
    StringList manifest = library->getPermissions();
    for (const String& permission : manifest) {
        EXPECT_EQ(std::count(manifest.begin(), manifest.end(), permission), 1) << permission.toUtf8();
    }
    // Checks for one entry rather than the whole list, so the manifest may hold further
    // permissions. It also fails on an empty list, for which the loop above would check nothing.
    EXPECT_NE(std::find(manifest.begin(), manifest.end(), WRITE_STORAGE), manifest.end());
}

// ----- Notification reasons -----

TEST(NotificationReasonsTest, ReasonsFollowFeaturesEditionAndMessaging) {
    // The expected order is fixed: verse of the day, daily reminder, push messages. The verse of
    // the day counts in the QELMO edition but not in TOLVE, while the daily reminder counts in
    // TOLVE too.
    struct Case {
        const char* name;
        common::TomewrightProgram edition;
        bool verseOfTheDay;
        bool dailyReminder;
        bool messaging;
        StringList expected;
    };
    const String vod(u"Notification_Reason_Verse_Of_The_Day");
    const String daily(u"Notification_Reason_Daily_Reminders");
    const String push(u"Notification_Reason_Push_Notifications");
    const std::vector<Case> cases = {
        {"nothing", common::TomewrightProgram::QELMO, false, false, false, {}},
        {"verse of the day, scripture edition", common::TomewrightProgram::QELMO, true, false, false, {vod}},
        {"verse of the day, reading edition", common::TomewrightProgram::TOLVE, true, false, false, {}},
        {"both, reading edition", common::TomewrightProgram::TOLVE, true, true, false, {daily}},
        {"all three in order", common::TomewrightProgram::QELMO, true, true, true, {vod, daily, push}},
        {"messaging alone", common::TomewrightProgram::QELMO, false, false, true, {push}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto library = common::create<rizezivor::AppLibrary>(c.edition);
        common::AppConfig& config = library->getAppConfig();
        if (c.verseOfTheDay) config.getFeatures().addOrModify(String(u"verse-of-the-day"), String(u"true"));
        if (c.dailyReminder) config.getFeatures().addOrModify(String(u"daily-reminder"), String(u"yes"));
        // Messaging is switched on in the Firebase configuration's own features, not in the app
        // features that hold the other two.
        if (c.messaging) {
            config.getFirebaseConfig().getFeatures().addOrModify(common::FirebaseConfig::FIREBASE_MESSAGING,
                                                                 String(u"true"));
        }
        EXPECT_EQ(library->getNotificationReasons(), c.expected);
        // Ties the two methods together: notifications are needed exactly when there is a reason.
        // The TOLVE case with the verse of the day alone must therefore answer false, although its
        // feature is set.
        EXPECT_EQ(library->needsNotifications(), !c.expected.empty());
    }
}

// ----- Minimum Android level -----

class MinSdkTest : public AudioLibraryTest {};

// The requirement is the entry with the highest level, and a later entry replaces the base's only
// if it is strictly higher. The functionality text tells which entry won; the base's is empty.
TEST_F(MinSdkTest, BaseEntryWinsTiesAndHigherLevels) {
    auto collection = addCollection(u"C01");
    auto petal = addBook(*collection, u"GEN");
    petal->setBookType(rizezivor::BookType::PETAL_PLAYER);
    addChapterAudio(*petal, 1, u"gen1.webm", String(u"a1"));

    auto sdk = library->getRequiredMinSdkVersion();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(sdk->getApi(), 21);
    EXPECT_EQ(sdk->getFunctionality(), u"") << "a tie keeps the base's entry";

    // Adds a requirement above the base's 21, so the answer changes both level and functionality.
    // The earlier result is not reused: the library has to be asked again after a change of
    // configuration.
    config().getFonts().getFontHandling().setGeckoViewUsed(true);
    sdk = library->getRequiredMinSdkVersion();
    EXPECT_EQ(sdk->getApi(), common::FontHandling::GECKOVIEW_MIN_SDK_VERSION);
    EXPECT_EQ(sdk->getFunctionality(), u"GeckoView");
}

} // namespace
} // namespace applib_audio
