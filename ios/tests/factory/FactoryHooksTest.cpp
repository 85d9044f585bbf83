/*
 * Checks the factory's smaller answers to the app: which elements go into notifications, which
 * border image fits, whether there is audio, which interface text to show, and which writers it
 * hands out. Most tests set up the library through its configuration and then compare the
 * factory's answer with a fixed value or with the library's own. Interface strings go through the
 * shared StringManager::INSTANCE instead, so the fixture installs them there and drops them again
 * after the test.
 */
#include "FactoryTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/config/TranslationMappings.h"
#include "common/media/BorderImages.h"
#include "common/media/BorderPosition.h"
#include "common/media/ImageOrientation.h"
#include "common/utils/StringManager.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"
#include "rizezivor/writer/ContentsDisplayWriter.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

using namespace factorytest;
using common::BorderPosition;
using common::ImageOrientation;
using rizezivor::SfmMarkerType;
using rizezivor::SfmMarkerTypeSet;

namespace {

class FactoryHooksTest : public FactoryTest {
protected:
    // The manager is shared by the whole process and outlives a test, so mappings left in place
    // would change what later tests read.
    void TearDown() override {
        common::StringManager::INSTANCE.setMappings(nullptr);
        FactoryTest::TearDown();
    }

    // Adds an English text to the library's mappings and then hands them to the shared manager.
    // The text goes in first, so the manager has it however it keeps the mappings. Both arguments
    // are UTF-8.
    void installString(const char* id, const char* text) {
        auto& mappings = mLibrary->getAppConfig().getTranslationMappings();
        mappings.addOrModifyTranslation(String(u"en"), String::fromUtf8(id), String::fromUtf8(text));
        common::StringManager::INSTANCE.setMappingsCopy(mappings);
        common::StringManager::INSTANCE.setLanguage(String(u"en"));
    }
};

} // namespace

TEST_F(FactoryHooksTest, NotificationsLeaveOutReferencesHeadingsPicturesAndVideos) {
    // One excluded type is enough to leave the element out: QUIZ alone is included, QUIZ with
    // VIDEO is not. An empty set is included.
    struct Case {
        SfmMarkerTypeSet types;
        bool included;
    } cases[] = {
        {{}, true},
        {{SfmMarkerType::REFERENCE}, false},
        {{SfmMarkerType::SECTION_HEADING}, false},
        {{SfmMarkerType::ILLUSTRATION}, false},
        {{SfmMarkerType::VIDEO}, false},
        {{SfmMarkerType::QUIZ}, true},
        {{SfmMarkerType::QUIZ, SfmMarkerType::VIDEO}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ios::RizezivorFactoryIOS::isElementIncludedInNotification(c.types), c.included)
            << "set of " << c.types.size();
    }
}

TEST_F(FactoryHooksTest, BorderImagesByPositionWordAndOrientation) {
    EXPECT_EQ(mFactory->getBorderImageFilename(String(u"TL"), true), String(u"")) << "no border images";
    auto& images = mLibrary->getAppConfig().getBorderImages();
    images.add(String(u"top-p.png"), BorderPosition::TOP, ImageOrientation::PORTRAIT, 10, 10);
    images.add(String(u"top-l.png"), BorderPosition::TOP, ImageOrientation::LANDSCAPE, 10, 10);
    images.add(String(u"tl-p.png"), BorderPosition::TOP_LEFT, ImageOrientation::PORTRAIT, 10, 10);
    images.add(String(u"br-l.png"), BorderPosition::BOTTOM_RIGHT, ImageOrientation::LANDSCAPE, 10, 10);
    images.add(String(u"l-p.png"), BorderPosition::LEFT, ImageOrientation::PORTRAIT, 10, 10);
    // An orientation without an image gives an empty name and never borrows the other one: TL has
    // only a portrait file, so TL in landscape gives "". R is a known word without an image and
    // also gives "". Words that aren't known count as the top position, and letter case matters,
    // so "tl" in landscape gives top-l.png.
    struct Case {
        const char16_t* word;
        bool portrait;
        const char16_t* file;
    } cases[] = {
        {u"TL", true, u"tl-p.png"}, {u"TL", false, u""},        {u"TP", true, u"top-p.png"},
        {u"TP", false, u"top-l.png"}, {u"BR", false, u"br-l.png"}, {u"L", true, u"l-p.png"},
        {u"R", true, u""},           {u"XX", true, u"top-p.png"}, {u"tl", false, u"top-l.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mFactory->getBorderImageFilename(String(c.word), c.portrait), String(c.file))
            << String(c.word).toUtf8() << (c.portrait ? " portrait" : " landscape");
    }
}

TEST_F(FactoryHooksTest, BordersNeedConfiguredImages) {
    auto collection = addCollection("C01");
    auto gen = addBook(collection, "GEN", "GEN.sfm");
    writeAsset(bookFile(gen), sfmBook("GEN", 1));
    ASSERT_TRUE(mFactory->loadBook(collection, gen));
    mLibrary->getAppConfig().getFeatures().setValue(String(u"show-border"), String(u"true"));
    // The feature is switched on already, so the answer false comes from the lack of images alone.
    EXPECT_FALSE(mFactory->hasBorder(gen, gen->getChapter(1))) << "no border images";
    mLibrary->getAppConfig().getBorderImages().add(String(u"t.png"), BorderPosition::TOP,
                                                   ImageOrientation::PORTRAIT, 1, 1);
    // Once an image exists the library decides, so the expected value is the library's own answer,
    // not a fixed one.
    EXPECT_EQ(mFactory->hasBorder(gen, gen->getChapter(1)), mLibrary->isBorderDisplayed(gen.get(), gen->getChapter(1).get()));
    // The result is ignored on purpose. What matters is that asking with no chapter leaves the
    // book without an introduction.
    mFactory->hasBorder(gen, nullptr);
    EXPECT_FALSE(gen->hasIntroduction()) << "a missing introduction is not created";
}

TEST_F(FactoryHooksTest, AudioOfStoryBooksIsTheBooksAndOtherwiseTheChapters) {
    auto collection = addCollection("C01");
    auto gen = addBook(collection, "GEN", "GEN.sfm");
    writeAsset(bookFile(gen), sfmBook("GEN", 2));
    ASSERT_TRUE(mFactory->loadBook(collection, gen));
    EXPECT_FALSE(mFactory->hasAudio(gen, nullptr));
    EXPECT_FALSE(mFactory->hasAudio(nullptr, gen->getChapter(1)));
    EXPECT_EQ(mFactory->hasAudio(gen, gen->getChapter(1)), gen->getChapter(1)->hasAudio());
    // For a picture story the book's own audio answers the question, so a null chapter, which gave
    // false above, is now acceptable.
    gen->setBookType(rizezivor::BookType::PICTURE_STORY);
    EXPECT_EQ(mFactory->hasAudio(gen, nullptr), gen->hasAudio());
}

TEST_F(FactoryHooksTest, DownloadingMessageReplacesItsMarkersLiterally) {
    // The bytes \xE2\x80\xA6 are the UTF-8 form of the ellipsis. %book stands twice in the text,
    // so that replacing only its first occurrence would show.
    installString("Audio_Downloading", "Downloading %book %chapter\xE2\x80\xA6 (%book)");
    struct Case {
        const char* name;
        bool useBookName;
        const char* expected;
    } cases[] = {
        {"Ruth", true, "Downloading Ruth 3\xE2\x80\xA6 (Ruth)"},
        {"Ruth", false, "Downloading  \xE2\x80\xA6 ()"},
        {"$1 \\0 %s", true, "Downloading $1 \\0 %s 3\xE2\x80\xA6 ($1 \\0 %s)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mFactory->getDownloadingMessage(String::fromUtf8(c.name), 3, c.useBookName),
                  String::fromUtf8(c.expected));
    }
    // With no mappings there is no text to fill in, and the result is empty rather than an error.
    common::StringManager::INSTANCE.setMappings(nullptr);
    EXPECT_EQ(mFactory->getDownloadingMessage(String(u"Ruth"), 3, true), String(u""));
}

TEST_F(FactoryHooksTest, InterfaceStringsComeFromTheSharedManager) {
    installString("Greeting", "Hello %s, chapter %d");
    // Without arguments the placeholders are returned as they stand.
    EXPECT_EQ(ios::RizezivorFactoryIOS::getString(String(u"Greeting")), String(u"Hello %s, chapter %d"));
    // One argument looks like a placeholder itself. The expected value comes from the manager, so
    // this checks that the factory passes the request on unchanged.
    EXPECT_EQ(ios::RizezivorFactoryIOS::getStringFormat(String(u"Greeting"), {String(u"Ann"), String(u"%d")}),
              common::StringManager::INSTANCE.getStringFormat(String(u"Greeting"), {String(u"Ann"), String(u"%d")}));
}

TEST_F(FactoryHooksTest, ContentsSettingsAndSplashTime) {
    auto& features = mLibrary->getContents().getFeatures();
    EXPECT_TRUE(mFactory->launchContentsAlways()) << "the default launch action shows the contents";
    EXPECT_TRUE(mFactory->contentsShowUpArrow());
    features.setValue(rizezivor::Contents::LAUNCH_ACTION, String(u"previous"));
    features.setValue(rizezivor::Contents::NAVIGATION_TYPE, String(u"menu"));
    EXPECT_FALSE(mFactory->launchContentsAlways());
    EXPECT_FALSE(mFactory->contentsShowUpArrow());

    // The first check compares with the library's value for iOS before a duration is set; the
    // second shows that the iOS feature is then read as a number.
    EXPECT_EQ(mFactory->getSplashScreenDuration(),
              mLibrary->getAppConfig().getSplashScreenDuration(common::AppPlatform::IOS));
    mLibrary->getAppConfig().getFeatures().setValue(String(u"splash-screen-duration-ios"), String(u"2500"));
    EXPECT_EQ(mFactory->getSplashScreenDuration(), 2500);
}

TEST_F(FactoryHooksTest, WritersAndIllustrations) {
    // Before an illustration is written the result has no value at all, which differs from an
    // empty list.
    EXPECT_FALSE(mFactory->getIllustrationFilenamesFromAssets().has_value());
    writeAsset("illustrations/b.png", "b");
    writeAsset("illustrations/a.jpg", "a");
    // The names come back without their folder and in sorted order, although b.png was written
    // first.
    EXPECT_EQ(mFactory->getIllustrationFilenamesFromAssets(),
              (std::vector<String>{String(u"a.jpg"), String(u"b.png")}));

    EXPECT_TRUE(mFactory->getLayoutDisplayWriter());
    auto configWriter = mFactory->getRizezivorConfigWriter();
    ASSERT_TRUE(configWriter);
    // The writer works on the same library object as the factory, not on a copy.
    EXPECT_EQ(configWriter->getLibrary(), mLibrary);

    EXPECT_THROW(mFactory->loadPlan(nullptr), std::logic_error);
    auto contentsWriter = mFactory->getContentsDisplayWriter();
    ASSERT_TRUE(contentsWriter && contentsWriter->getCallback());
    EXPECT_EQ(contentsWriter->getExportType(), common::ExportType::APP);
    EXPECT_TRUE(contentsWriter->getCallback()->fileExists(String(u"illustrations/a.jpg")));
    EXPECT_FALSE(contentsWriter->getCallback()->fileExists(String(u"illustrations/c.jpg")));
    // A name that climbs out with ".." is reported as missing, even though it leads back down to
    // illustrations/a.jpg.
    EXPECT_FALSE(contentsWriter->getCallback()->fileExists(String(u"../assets/illustrations/a.jpg")));
    EXPECT_EQ(ios::RizezivorFactoryIOS::stringToCharSequence(String(u"x")), String(u"x"));
}
