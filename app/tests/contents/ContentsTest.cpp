// The contents model: the screen stack through its moves, a link to a missing screen, the pages
// the library's writer makes, the title and item audio, and the verse-of-the-day picture built at
// each lookup of a screen with a card and shown only after a build of this process succeeded.

#include "../context/StringsTestSupport.h"
#include "../support/ScopedTimeZone.h"
#include "../support/TempDataHome.h"

#include "colors/ImageFile.h"
#include "contents/Contents.h"
#include "contents/ContentsCallback.h"
#include "app/DB/DBManager.h"
#include "common/media/ImageCollections.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "imprint/config/IMRConfig.h"
#include "context/TestSupport.h"

#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <limits>
#include <string>

namespace {

using common::String;

bool pageHas(const String& page, const std::string& text) { return page.toUtf8().find(text) != std::string::npos; }

class ContentsFixture : public stringstest::ContextFixture {
protected:
    void SetUp() override {
        ContextFixture::SetUp();
        auto& menu = library->getContents();
        auto home = menu.getScreens().add(u"home");
        auto toSecond = menu.getItems().add(u"to-second");
        toSecond->setLinkType(rizezivor::LinkType::LINK_TO_SCREEN);
        toSecond->setLinkTarget(u"Second");
        home->getItems().add(toSecond);
        menu.getScreens().add(u"Second")->getItems().add(menu.getItems().add(u"second-item"));
        menu.getScreens().add(u"Third")->getItems().add(menu.getItems().add(u"third-item"));
        app::Contents::resetSharedInstance();
        contents = app::Contents::sharedInstance();
    }
    void TearDown() override {
        contents.reset();
        app::Contents::resetSharedInstance();
        imprint::IMRConfig::instance().images.clear();
        imprint::IMRConfig::instance().clearHosts();
        ContextFixture::TearDown();
    }
    String shownId() const {
        auto screen = contents->getCurrentScreen();
        return screen ? screen->getId() : String(u"(none)");
    }

    std::shared_ptr<app::Contents> contents;
};

TEST_F(ContentsFixture, TheStackFollowsTheMoves) {
    EXPECT_EQ(contents->getCurrentScreenHtml(), u"") << "nothing before the first move";
    struct Step {
        const char* what;
        std::function<String(app::Contents&)> move;
        bool page;
        const char16_t* shown;
        bool previous;
    };
    const Step steps[] = {
        {"first screen", [](app::Contents& c) { return c.getFirstScreen(); }, true, u"home", false},
        {"a link, letter case ignored", [](app::Contents& c) { return c.moveToScreen(u"SECOND"); }, true, u"Second", true},
        {"the same screen again", [](app::Contents& c) { return c.moveToScreen(u"Second"); }, true, u"Second", true},
        {"a third screen", [](app::Contents& c) { return c.moveToScreen(u"third"); }, true, u"Third", true},
        {"back", [](app::Contents& c) { return c.moveBackScreen(); }, true, u"Second", true},
        {"return keeps the place", [](app::Contents& c) { return c.returnToPreviousScreen(); }, true, u"Second", true},
        {"back", [](app::Contents& c) { return c.moveBackScreen(); }, true, u"Second", true},
        {"back to the start", [](app::Contents& c) { return c.moveBackScreen(); }, true, u"home", false},
        {"back with nothing stacked", [](app::Contents& c) { return c.moveBackScreen(); }, false, u"home", false},
        {"return with nothing stacked", [](app::Contents& c) { return c.returnToPreviousScreen(); }, false, u"home", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const String page = step.move(*contents);
        EXPECT_EQ(!page.isEmpty(), step.page);
        EXPECT_EQ(shownId(), step.shown);
        EXPECT_EQ(contents->hasPreviousScreens(), step.previous);
        if (step.page) { EXPECT_EQ(contents->getCurrentScreenHtml(), page) << "the page is written again alike"; }
    }
    contents->moveToScreen(u"Third");
    EXPECT_EQ(contents->getFirstScreen().isEmpty(), false);
    EXPECT_EQ(shownId(), u"home");
    EXPECT_FALSE(contents->hasPreviousScreens()) << "the first screen empties the stack";
}

TEST_F(ContentsFixture, AScreenIdThatNamesNoScreenChangesNothing) {
    contents->getFirstScreen();
    contents->moveToScreen(u"Second");
    const String shown = contents->getCurrentScreenHtml();
    for (const String& id : {String(u"nowhere"), String(u""), String::null(), String(u"Second ")}) {
        SCOPED_TRACE(id.isNull() ? "null" : id.toUtf8());
        EXPECT_EQ(contents->moveToScreen(id), u"");
        EXPECT_EQ(shownId(), u"Second");
        EXPECT_EQ(contents->getCurrentScreenHtml(), shown);
    }
    // The stack holds only screens that exist: one back goes to the start, the next to nothing.
    contents->moveBackScreen();
    EXPECT_EQ(shownId(), u"home");
    EXPECT_EQ(contents->moveBackScreen(), u"");

    library->getContents().getScreens().clear();
    EXPECT_EQ(contents->getFirstScreen(), u"") << "contents without screens give no page";
    EXPECT_EQ(shownId(), u"home");
}

TEST_F(ContentsFixture, ThePageLeadsEachPositionToItsCodeAndEscapesTheData) {
    auto& menu = library->getContents();
    auto screen = menu.getScreens().add(u"mixed");
    auto hostile = menu.getItems().add(u"hostile");
    hostile->getTitle().add(u"default", u"<img src=x onerror=alert(1)>");
    auto carousel = menu.getItems().add(u"carousel");
    carousel->setItemType(rizezivor::ContentsItemType::CAROUSEL);
    carousel->getSubItems().add(u"sub-a")->getTitle().add(u"default", u"sub-a");
    carousel->getSubItems().add(u"sub-b")->getTitle().add(u"default", u"sub-b");
    auto feed = menu.getItems().add(u"feed");
    feed->setItemType(rizezivor::ContentsItemType::FEED);
    for (const auto& item : {hostile, feed, carousel}) screen->getItems().add(item);

    const String page = contents->moveToScreen(u"mixed");
    EXPECT_FALSE(pageHas(page, "<img src=x")) << page.toUtf8();
    EXPECT_TRUE(pageHas(page, "&lt;img"));
    // Positions as the link handler counts them back: the feed takes none, each sub-item one.
    for (int position = 0; position < 3; ++position) {
        EXPECT_TRUE(pageHas(page, "id=\"I-" + std::to_string(position) + "\"")) << position;
        ASSERT_TRUE(screen->getItemFromIndex(position, u"en"));
    }
    EXPECT_FALSE(pageHas(page, "\"I-3\""));
    EXPECT_EQ(screen->getItemFromIndex(2, u"en")->getId(), u"sub-b");
    EXPECT_TRUE(pageHas(page, ">sub-b<"));
}

TEST_F(ContentsFixture, TheTitleFollowsTheTitleType) {
    auto& menu = library->getContents();
    library->getAppNames().addOrModify(u"en", u"The App");
    menu.getTitle().addOrModify(u"en", u"Our Contents");
    menu.getScreens().get(0)->getTitle().addOrModify(u"en", u"Home Screen");
    config().addInterfaceLanguage(u"en");
    config().getTranslationMappings().setLanguage(u"en");
    contents->getFirstScreen();
    struct Case {
        const char16_t* type;  // null: the feature missing
        const char16_t* title;
    };
    const Case cases[] = {{u"app-name", u"The App"},   {u"custom", u"Our Contents"}, {u"screen", u"Home Screen"},
                          {u"none", u""},              {nullptr, u""},               {u"sideways", u""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type ? String(c.type).toUtf8() : "missing");
        if (c.type) {
            menu.getFeatures().setValue(rizezivor::Contents::TITLE_TYPE, String(c.type));
        } else {
            menu.getFeatures().removeFeature(rizezivor::Contents::TITLE_TYPE);
        }
        EXPECT_EQ(contents->getContentsTitle(), c.title);
    }
    menu.getFeatures().setValue(rizezivor::Contents::TITLE_TYPE, String(u"screen"));
    app::Contents::resetSharedInstance();
    EXPECT_EQ(app::Contents::sharedInstance()->getContentsTitle(), u"") << "no screen shown yet";
}

TEST_F(ContentsFixture, ItemAudioIsFoundByLanguageAndMissingPiecesGiveNone) {
    auto& menu = library->getContents();
    auto screen = menu.getScreens().add(u"audio");
    auto inLanguage = menu.getItems().add(u"a");
    inLanguage->setAudio(std::make_shared<common::Translations>());
    inLanguage->getAudio()->add(u"fr", u"fr.mp3");
    inLanguage->getAudio()->add(u"en", u"en.mp3");
    auto byDefault = menu.getItems().add(u"b");
    byDefault->setAudio(std::make_shared<common::Translations>());
    byDefault->getAudio()->add(u"fr", u"fr-b.mp3");
    byDefault->getAudio()->add(common::Translations::DEFAULT(), u"default-b.mp3");
    auto silent = menu.getItems().add(u"c");
    for (const auto& item : {inLanguage, byDefault, silent}) screen->getItems().add(item);
    config().addInterfaceLanguage(u"en");
    config().getTranslationMappings().setLanguage(u"en");

    EXPECT_EQ(contents->getContentsAudioFilename_index(0), std::nullopt) << "no screen shown";
    contents->moveToScreen(u"audio");
    struct Case {
        std::int64_t index;
        std::optional<String> file;
    };
    const Case cases[] = {{0, String(u"en.mp3")},
                          {1, String(u"default-b.mp3")},
                          {2, std::nullopt},
                          {3, std::nullopt},
                          {-1, std::nullopt},
                          {std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1, std::nullopt},
                          {std::numeric_limits<std::int64_t>::min(), std::nullopt}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(contents->getContentsAudioFilename_index(c.index), c.file);
    }
}

TEST_F(ContentsFixture, TheQuestionsFollowTheItemsTheLaunchOptionsAndTheFeatures) {
    auto& menu = library->getContents();
    auto support = app::TestSupport::sharedInstance();
    struct Case {
        const char* what;
        bool items;
        bool allowContents;
        bool showArrow;
        const char16_t* navigation;
        const char16_t* launch;
        bool hasContents, arrow, launchOnContents;
    };
    const Case cases[] = {
        {"all on", true, true, true, u"up", u"contents", true, true, true},
        {"screens without items", false, true, true, u"up", u"contents", false, true, false},
        {"contents not allowed", true, false, true, u"up", u"contents", false, true, false},
        {"arrow option off", true, true, false, u"up", u"contents", true, false, true},
        {"another navigation", true, true, true, u"none", u"contents", true, false, true},
        {"another launch action", true, true, true, u"up", u"reading", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        menu.setHasScreenWithItems(c.items);
        support->setAllowContents(c.allowContents);
        support->setShowArrow(c.showArrow);
        menu.getFeatures().setValue(rizezivor::Contents::NAVIGATION_TYPE, String(c.navigation));
        menu.getFeatures().setValue(rizezivor::Contents::LAUNCH_ACTION, String(c.launch));
        EXPECT_EQ(contents->hasContentsScreen(), c.hasContents);
        EXPECT_EQ(contents->contentsShowArrow(), c.arrow);
        EXPECT_EQ(contents->alwaysLaunchContents(), c.launchOnContents);
    }
    support->setAllowContents(true);
    support->setShowArrow(true);
}

// ---- The verse of the day ----

class VerseOfDayFixture : public ContentsFixture {
protected:
    void SetUp() override {
        ContentsFixture::SetUp();
        zone = std::make_unique<testsupport::ScopedTimeZone>("UTC");
        library->setDatabaseFilename(u"assets.db");
        bc = addCollection(u"C01");
        addBook(*bc, "JHN", stringstest::chapterText("JHN", 3, {"first words", "second words", "third words"}),
                u"John");
        makeDatabase();
        auto& menu = library->getContents();
        vodItem = menu.getItems().add(u"vod");
        vodItem->setItemType(rizezivor::ContentsItemType::VERSE_OF_THE_DAY);
        menu.getScreens().add(u"daily")->getItems().add(vodItem);
    }
    void TearDown() override {
        zone.reset();
        ContentsFixture::TearDown();
    }

    /// The every-year rows of today and the days around it: the same verse whatever the day.
    void makeDatabase() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((folder / "assets.db").string().c_str(), &db), SQLITE_OK);
        std::unique_ptr<sqlite3, decltype(&sqlite3_close)> closer(db, &sqlite3_close);
        std::string sql = "CREATE TABLE verses (id INTEGER PRIMARY KEY, year INTEGER, month INTEGER, day INTEGER, "
                          "reference TEXT);";
        for (int shift : {-1, 0, 1}) {
            auto day = app::Date(app::Date::now().timeIntervalSince1970() + shift * 86400.0).getDateComponents();
            sql += "INSERT INTO verses (year, month, day, reference) VALUES (0, " + std::to_string(day.month) + ", " +
                   std::to_string(day.day) + ", 'JHN.3.2');";
        }
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    }
    /// A background picture among the app's pictures, in the assets folder.
    void addBackgroundPicture(const String& name, int width, int height) {
        std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 60);
        auto jpeg = app::ImageFile::encodeJpeg(platform::Image(width, height, rgba), 90);
        ASSERT_TRUE(jpeg);
        std::ofstream(folder / name.toUtf8(), std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg->data()), static_cast<std::streamsize>(jpeg->size()));
        auto pictures = config().getImageCollections().getImages(u"background");
        if (!pictures) pictures = config().getImageCollections().add(u"background");
        pictures->add()->setFilename(name);
    }
    std::filesystem::path pictureFile() const { return *app::ContentsCallback::getVerseOfDayImageUrl(); }

    TempDataHome home;
    std::unique_ptr<testsupport::ScopedTimeZone> zone;
    std::shared_ptr<app::BookCollection> bc;
    std::shared_ptr<rizezivor::ContentsItem> vodItem;
};

TEST_F(VerseOfDayFixture, AScreenWithACardBuildsThePictureAndThePageShowsIt) {
    ASSERT_NO_FATAL_FAILURE(addBackgroundPicture(u"bg.jpg", 320, 200));
    const String page = contents->moveToScreen(u"daily");
    EXPECT_TRUE(contents->getVodSuccessful());
    ASSERT_TRUE(contents->getLastVod());
    EXPECT_EQ(contents->getLastVod()->refString, u"JHN.3.2");
    EXPECT_EQ(contents->getVodReferenceText(), u"JHN.3.2");
    auto picture = app::ImageFile::read(pictureFile());
    ASSERT_TRUE(picture) << "a whole JPEG in the support folder";
    EXPECT_EQ(picture->width(), 320);
    EXPECT_EQ(picture->height(), 200);
    EXPECT_TRUE(pageHas(page, "src=\"data:image/jpeg;base64,"));
    EXPECT_TRUE(pageHas(page, "alt=\"JHN.3.2\""));
    EXPECT_EQ(imprint::IMRConfig::instance().text, u"second words") << imprint::IMRConfig::instance().text.toUtf8();

    // A screen without a card, and a lookup for the title only, leave the picture alone.
    const auto written = std::filesystem::last_write_time(pictureFile());
    contents->moveToScreen(u"Second");
    EXPECT_TRUE(contents->getScreenFromScreenId_titleOnly(u"daily", true));
    EXPECT_EQ(std::filesystem::last_write_time(pictureFile()), written);
    EXPECT_TRUE(contents->getVodSuccessful());
}

TEST_F(VerseOfDayFixture, AFailedBuildHidesTheOldPictureAndTheReference) {
    ASSERT_NO_FATAL_FAILURE(addBackgroundPicture(u"bg.jpg", 64, 48));
    contents->moveToScreen(u"daily");
    ASSERT_TRUE(contents->getVodSuccessful());

    // The picture is gone from the assets: the next build fails, and the file of the earlier
    // one, still there, is not shown with a stale reference.
    std::filesystem::remove(folder / "bg.jpg");
    const String page = contents->moveToScreen(u"daily");
    EXPECT_FALSE(contents->getVodSuccessful());
    EXPECT_EQ(contents->getVodReferenceText(), u"");
    EXPECT_TRUE(contents->getLastVod()) << "the verse stays for the card's jump";
    EXPECT_TRUE(std::filesystem::exists(pictureFile()));
    EXPECT_FALSE(pageHas(page, "data:image")) << page.toUtf8();
    EXPECT_FALSE(pageHas(page, "JHN.3.2"));

    // A new process (a new model) shows nothing of a picture left from before.
    app::Contents::resetSharedInstance();
    EXPECT_EQ(app::Contents::sharedInstance()->vodCallback()->getImageDataUri(), u"");
}

TEST_F(VerseOfDayFixture, TheEditorIsPreparedOnlyForALastVerse) {
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    contents->setVerseOfDayForEdit_avDelegate({});
    EXPECT_EQ(editor.textViewDelegate, nullptr) << "no verse built yet";

    contents->moveToScreen(u"daily");  // no picture configured: the build fails, the verse stays
    ASSERT_TRUE(contents->getLastVod());
    struct Case {
        const char* what;
        std::optional<const char16_t*> shareVideo;
        bool sharing;
    };
    const Case cases[] = {{"video sharing allowed", u"true", true}, {"not allowed", u"false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        editor.clearHosts();
        bc->getFeatures().setValue(rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO, String(*c.shareVideo));
        contents->setVerseOfDayForEdit_avDelegate({});
        EXPECT_EQ(editor.textViewDelegate, contents);
        EXPECT_EQ(editor.sharingDelegate != nullptr, c.sharing);
        EXPECT_EQ(editor.reference, u"JHN.3.2");
        EXPECT_EQ(editor.link, u"") << "no deep links in this app";
    }
    // Without the screen that asked for the edit, no video is made.
    bool called = false;
    EXPECT_FALSE(contents->createVideo(editor, nullptr, [&](bool, const std::optional<String>&) { called = true; }));
    EXPECT_FALSE(called);
}

}  // namespace
