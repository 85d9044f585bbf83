// The reading screen's start-up: the first-thing choice, the restoring of the last reference
// and what it refuses of stored values, the deep link that waits, the layout chooser, the error
// banner from any thread and what the screen lets go of when it leaves.
#include "ReadingFixture.h"
#include "../support/LogLines.h"

#include "context/Constants.h"
#include "contents/Contents.h"
#include "DB/DBManager.h"
#include "platform/core/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/Reference.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

namespace readingtest {
namespace {

using app::Constants;
using app::RizezivorViewController;

// Opens the reading screen over a sample publication and checks which place it shows, what it
// writes back to the stored defaults and what it tells the reader. A test first prepares the
// context, the defaults or the files, since openScreen() acts on whatever is there at that moment.
// Delayed and posted work then runs when the test moves the queue with advance() or runPending(),
// so the order of those calls decides what may already be visible. The deep-link support, the
// notification centre and the database manager are shared instances that outlive a single screen.
// Every test skips itself when the sample is absent.
class ReadingStartupTest : public ReadingFixture {};

TEST_F(ReadingStartupTest, AFirstRunOpensThePublicationsStartReference) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    EXPECT_EQ(currentBookId(), u"GEN");
    EXPECT_EQ(screen->getChapterNumber(), 1);
    EXPECT_EQ(screen->getBookNumber(), indexOf(u"GEN"));
    // Opening a place also stores it: the defaults held no book or chapter before, and now hold
    // the index of GEN and chapter 1. The restart test below relies on this write.
    EXPECT_EQ(defaults.getInteger(Constants::BookNumberKey), indexOf(u"GEN"));
    EXPECT_EQ(defaults.getInteger(Constants::ChapterNumberKey), 1);
    ASSERT_FALSE(tabs->moves.empty());
    EXPECT_EQ(tabs->moves.back().page, 0) << "the pager's page index: GEN has no introduction";
    EXPECT_FALSE(screen->loading());
    EXPECT_TRUE(screen->banner().text().isEmpty());
    EXPECT_TRUE(app::RizezivorViewController::currentPageHtml().toUtf8().find("In the beginning") != std::string::npos);
}

TEST_F(ReadingStartupTest, ARestartRestoresTheLastBookAndChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    screen->gotoReference(rizezivor::Reference(u"PSA", 23, u""), false);
    ASSERT_EQ(currentBookId(), u"PSA");
    ASSERT_EQ(screen->getChapterNumber(), 23);

    // A new process: a new context over the same publication and the same stored defaults.
    screen->teardown();
    // The old screen is released before the context is replaced, and the defaults are left alone,
    // so PSA 23 can come back through the stored numbers and not from a screen that is still
    // alive.
    screen.reset();
    loadSample();
    openScreen();
    EXPECT_EQ(currentBookId(), u"PSA");
    EXPECT_EQ(screen->getChapterNumber(), 23);
    EXPECT_EQ(screen->getBookNumber(), indexOf(u"PSA"));
    EXPECT_TRUE(screen->banner().text().isEmpty());
}

TEST_F(ReadingStartupTest, ASavedChapterTheBookNoLongerHasOpensItsInitialChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    defaults.set(Constants::BookNumberKey, platform::Value(indexOf(u"OBA")));
    // Obadiah has a single chapter, so 5 is a well-formed number that this book cannot satisfy.
    // The book is kept and just the chapter falls back, here to 1.
    defaults.set(Constants::ChapterNumberKey, platform::Value(5));
    openScreen();
    EXPECT_EQ(currentBookId(), u"OBA");
    EXPECT_EQ(screen->getChapterNumber(), 1);
    // The fallback is stored as well, so the 5 is gone and the next start reads a chapter that
    // exists.
    EXPECT_EQ(defaults.getInteger(Constants::ChapterNumberKey), 1);
}

TEST_F(ReadingStartupTest, ASavedChapterMinusOneOpensTheSavedBooksInitialChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    defaults.set(Constants::BookNumberKey, platform::Value(indexOf(u"JHN")));
    // A chapter of -1 does not spoil the saved book: JHN still opens, at chapter 1. A book index
    // of -1 is treated differently and restores nothing, as the next test shows.
    defaults.set(Constants::ChapterNumberKey, platform::Value(-1));
    openScreen();
    EXPECT_EQ(currentBookId(), u"JHN");
    EXPECT_EQ(screen->getChapterNumber(), 1);
}

TEST_F(ReadingStartupTest, StoredValuesOfTheWrongKindOrOutOfRangeRestoreNothing) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    struct Case {
        platform::Value book;
        platform::Value chapter;
    };
    // Book indexes run from 0 to books - 1, so the count itself is the smallest index past the
    // end.
    const int books = collection().numberOfBooks();
    // Each row spoils one value and leaves the other usable, and a bad chapter discards the good
    // book JHN too. The value 1 << 40 does not fit a 32-bit int: cut down to its low 32 bits it
    // would become 0, which is a valid book index, so the range has to be checked before the value
    // is narrowed.
    const std::vector<Case> cases = {
        {platform::Value(books), platform::Value(1)},
        {platform::Value(-1), platform::Value(1)},
        {platform::Value(u"3"), platform::Value(1)},
        {platform::Value(indexOf(u"JHN")), platform::Value(u"3")},
        {platform::Value(std::int64_t{1} << 40), platform::Value(1)},
        {platform::Value(indexOf(u"JHN")), platform::Value(std::int64_t{1} << 40)},
    };
    for (const auto& c : cases) {
        defaults.set(Constants::BookNumberKey, c.book);
        defaults.set(Constants::ChapterNumberKey, c.chapter);
        // A fresh context each time: nothing of the previous case is current.
        loadSample();
        openScreen();
        EXPECT_EQ(currentBookId(), u"GEN") << "the start reference instead";
        EXPECT_EQ(screen->getChapterNumber(), 1);
    }
}

TEST_F(ReadingStartupTest, TheScreenLoadsThePublicationWhenStartUpDidNot) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    context = contextOver(sample);
    // Unlike loadSample() in the other tests, contextOver() leaves the library unloaded. This
    // assertion makes sure that the load seen after openScreen() is the screen's own work.
    ASSERT_FALSE(context->libraryLoaded);
    openScreen();
    EXPECT_TRUE(context->libraryLoaded);
    EXPECT_EQ(currentBookId(), u"GEN");
}

TEST_F(ReadingStartupTest, AMissingFirstBookIsShownAsAnErrorNotPassedOver) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    namespace fs = std::filesystem;
    // The publication is copied into the test's data folder because a file is about to be deleted,
    // and the sample in the source tree must stay whole for the other tests.
    const fs::path copy = dataHome.path / "publication";
    fs::copy(sample, copy, fs::copy_options::recursive);
    for (const auto& entry : fs::directory_iterator(copy)) {
        // Just the files of GEN go. EXO stays readable, so a start-up that skipped to the next
        // readable book would succeed quietly and be caught by the check on EXO below.
        if (entry.path().filename().string().find("GENeng") != std::string::npos) fs::remove(entry.path());
    }
    context = contextOver(copy);
    context->loadLibrary();
    openScreen();
    EXPECT_NE(currentBookId(), u"EXO") << "the next book must not open in its place";
    EXPECT_FALSE(screen->banner().text().isEmpty());
    EXPECT_NE(screen->banner().text().toUtf8().find("cannot be shown"), std::string::npos);
}

// A book opened later whose file was cut inside a footnote and holds a NUL byte: its chapters
// read so far are shown, and the banner says it is damaged and how, as for a book that cannot
// be shown; a sound book opened next says nothing.
TEST_F(ReadingStartupTest, ABookReadInPartOpensWithABannerThatSaysItIsDamaged) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    namespace fs = std::filesystem;
    const fs::path copy = dataHome.path / "publication";
    fs::copy(sample, copy, fs::copy_options::recursive);
    const fs::path jonah = copy / "AaA33-JONeng-web.usfm";
    std::ifstream in(jonah, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Finds chapter 2, then the first "\f" after it, and keeps 8 characters from there. With that
    // marker at offset 5000 the text ends after offset 5007, inside the note and before its
    // closing marker, while chapter 1 stays complete.
    text = text.substr(0, text.find("\\f", text.find("\\c 2")) + 8);
    // The count-and-character form of insert is needed: a "\0" literal passed as a C string would
    // count as empty and add nothing. If the word were not found, insert would throw and the test
    // would fail instead of running on a file without the NUL.
    text.insert(text.find("Jonah"), 1, '\0');
    // The temporary stream is closed at the end of this statement, so the whole damaged text is on
    // disk before the new context reads the folder.
    std::ofstream(jonah, std::ios::binary | std::ios::trunc) << text;
    context = contextOver(copy);
    context->loadLibrary();
    openScreen();
    // Start-up shows GEN, and damage in a book that has not been opened is not reported yet. The
    // banner appears when JON is chosen.
    EXPECT_TRUE(screen->banner().text().isEmpty()) << screen->banner().text().toUtf8();
    screen->setBookNumber(indexOf(u"JON"));
    EXPECT_EQ(currentBookId(), u"JON");
    EXPECT_TRUE(screen->book()->canGetChapter(2)) << "what could be read is shown";
    // The full sentence is compared: the book's name, its path, and both kinds of damage joined in
    // one banner, with the singular "character" for a count of 1.
    EXPECT_EQ(screen->banner().text().toUtf8(),
              "The book Jonah (" + jonah.string() +
                  ") is damaged: its text ends inside a footnote; 1 NUL character in it is left out; what could be "
                  "read is shown.");
    screen->setBookNumber(indexOf(u"RUT"));
    // Looks for the name Ruth and not for an empty banner, so the test leaves open whether the
    // message about Jonah is still displayed.
    EXPECT_EQ(screen->banner().text().toUtf8().find("Ruth"), std::string::npos);
}

TEST_F(ReadingStartupTest, ALinkWaitingAtStartUpIsFollowedAtTheEndOfIt) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    // The layout chooser is switched on too, so that two things compete at the end of start-up and
    // the check on showLayoutScreen() below has something to decide.
    context->configSetFeature_feature_value(u"layout-config-first-launch", u"true");
    // False means the link was not handed to a screen, as none is there to take it. It is kept
    // instead, which linkWaiting() confirms.
    EXPECT_FALSE(app::DeepLinkingSupport::sharedInstance().deepLinkReceived(u"kav://JHN.3.16"));
    EXPECT_TRUE(app::DeepLinkingSupport::sharedInstance().linkWaiting());
    openScreen();
    EXPECT_FALSE(app::DeepLinkingSupport::sharedInstance().linkWaiting());
    // The jump comes a second after the screen took the link up.
    EXPECT_EQ(currentBookId(), u"GEN");
    // Moves the queue's time by exactly the delay, so the jump falls due here without a real wait.
    // Before this call GEN must still be current.
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(currentBookId(), u"JHN");
    EXPECT_EQ(screen->getChapterNumber(), 3);
    EXPECT_TRUE(tabs->highlight);
    ASSERT_FALSE(tabs->moves.empty());
    EXPECT_EQ(tabs->moves.back().verse, u"16");
    EXPECT_FALSE(screen->showLayoutScreen()) << "a pending link wins over the layout chooser";
    // The screen is the deep-link delegate now: a later link goes to it at once.
    EXPECT_TRUE(app::DeepLinkingSupport::sharedInstance().deepLinkReceived(u"kav://ROM.8.28"));
    // Being accepted at once does not mean jumping at once: the second link needs its delay to
    // pass as well before ROM 8 is current.
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(currentBookId(), u"ROM");
    EXPECT_EQ(screen->getChapterNumber(), 8);
}

TEST_F(ReadingStartupTest, TheLayoutChooserOpensHalfASecondAfterAFirstLaunchThatAsksForIt) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    context->configSetFeature_feature_value(u"layout-config-first-launch", u"true");
    openScreen();
    EXPECT_TRUE(screen->showLayoutScreen());
    EXPECT_EQ(currentBookId(), u"GEN") << "the first book is current";
    // The two steps bracket the half second: at 400 ms nothing has been pressed, and at 400 + 200
    // = 600 ms the layout button has been pressed once.
    queue.advance(std::chrono::milliseconds(400));
    EXPECT_EQ(tabs->tab->layoutPresses, 0);
    queue.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(tabs->tab->layoutPresses, 1);
}

TEST_F(ReadingStartupTest, AnErrorBannerPostedFromAnotherThreadIsShownOnTheMainQueue) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    std::thread poster([] {
        platform::NotificationCenter::defaultCenter().post(
            RizezivorViewController::ShowErrorBannerNotification, std::nullopt,
            platform::ValueDictionary{{RizezivorViewController::ErrorKey, platform::Value(u"offline")}});
        // Not text: no banner.
        platform::NotificationCenter::defaultCenter().post(
            RizezivorViewController::ShowErrorBannerNotification, std::nullopt,
            platform::ValueDictionary{{RizezivorViewController::ErrorKey, platform::Value(5)}});
    });
    // Joining first means both posts have been made before the banner is checked, so an empty
    // banner proves that showing it was deferred and not that the thread was slow.
    poster.join();
    EXPECT_TRUE(screen->banner().text().isEmpty()) << "nothing before the main queue runs";
    queue.runPending();
    // Both posts have been handled by now. The later one, carrying the number 5, has neither
    // replaced nor cleared the text of the first.
    EXPECT_EQ(screen->banner().text(), u"offline");

    // A screen that has gone by the time the main queue runs shows nothing and is not kept.
    platform::NotificationCenter::defaultCenter().post(
        RizezivorViewController::ShowErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{RizezivorViewController::ErrorKey, platform::Value(u"late")}});
    // The post above is still pending when the screen is released. The weak pointer expiring shows
    // that the queued work holds no owning reference, and the last runPending() lets that work run
    // with its screen gone.
    std::weak_ptr<RizezivorViewController> gone = screen;
    screen->teardown();
    screen.reset();
    EXPECT_TRUE(gone.expired());
    queue.runPending();
}

TEST_F(ReadingStartupTest, ADamagedDatabaseIsToldInAnAlertOnceAfterStartUp) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    namespace fs = std::filesystem;
    const fs::path data = dataHome.path / "org.kav.reader" / "Data";
    fs::create_directories(data);
    // Overwrites the database with 8192 bytes of one letter, so that nothing of a valid file is
    // left, not even its header.
    auto damage = [&data] { std::ofstream(data / "database.db", std::ios::binary) << std::string(8192, 'Z'); };
    auto keptFiles = [&data] {
        std::vector<std::string> kept;
        for (const auto& entry : fs::directory_iterator(data)) {
            if (entry.path().filename().string().find("-damaged-") != std::string::npos) kept.push_back(entry.path());
        }
        return kept;
    };
    app::DBManager& database = app::DBManager::sharedInstance();

    // Found before the screen is there: told once its start-up is done.
    damage();
    database.initialiseDatabase();
    // Opening succeeds although the file was rubbish: the damaged one is set aside under a name
    // containing "-damaged-", which keptFiles() then counts as one.
    ASSERT_TRUE(database.openDb());
    database.closeDb();
    ASSERT_EQ(keptFiles().size(), 1u);
    openScreen();
    EXPECT_TRUE(screen->shown().alertTitle.isEmpty()) << "start-up is not held up";
    queue.runPending();
    const std::string told = screen->shown().alertTitle.toUtf8();
    // rfind with start position 0 can match at the very beginning and nowhere else, so a result of
    // 0 means the alert starts with this sentence.
    EXPECT_EQ(told.rfind("The file of your notes, highlights and reading plans was damaged.", 0), 0u) << told;
    EXPECT_NE(told.find(keptFiles()[0]), std::string::npos) << told;

    // Once: the next start says nothing.
    openScreen();
    queue.runPending();
    EXPECT_TRUE(screen->shown().alertTitle.isEmpty());

    // Found while the screen is shown, by an open on another thread.
    fs::remove(keptFiles()[0]);
    damage();
    database.initialiseDatabase();
    std::thread opener([&database] {
        if (database.openDb()) database.closeDb();
    });
    opener.join();
    ASSERT_EQ(keptFiles().size(), 1u);
    queue.runPending();
    EXPECT_NE(screen->shown().alertTitle.toUtf8().find(keptFiles()[0]), std::string::npos);
}

// The library's load locates the reader's database for the annotation store; the screen's
// start-up must not locate it again, which would check the whole file a second time.
TEST_F(ReadingStartupTest, AStartChecksTheDatabaseOnce) {
    const auto sample = rizezivor::publicationtest::sampleFolder();
    if (sample.empty()) GTEST_SKIP() << "the sample publication is not in the source tree";
    const std::string checked = "passed its integrity check";
    for (const bool loadedBefore : {true, false}) {
        SCOPED_TRACE(loadedBefore ? "the library loaded before the screen" : "the screen loads the library");
        // Created before the context, so that a check made while the library loads is captured,
        // and created anew in each round, so that the counts do not add up.
        LogLines log;
        context = contextOver(sample);
        if (loadedBefore) context->loadLibrary();
        openScreen();
        queue.runPending();
        ASSERT_TRUE(context->libraryLoaded);
        // A count of 2 would mean the screen located the database again, and 0 that the file was
        // not checked in this round.
        EXPECT_EQ(log.count(checked), 1);
    }
}

TEST_F(ReadingStartupTest, TheAnnotationListsExitReloadsTheCurrentChapter) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    screen->gotoReference(rizezivor::Reference(u"MRK", 4, u""), false);
    // Opening and the jump to MRK have already changed the book, so the count is compared with
    // this starting value. The queue is not run after the post, so the reload must happen within
    // the post itself.
    const int changes = tabs->bookChanges;
    platform::NotificationCenter::defaultCenter().post(RizezivorViewController::AnnotationViewExitNotification);
    EXPECT_EQ(tabs->bookChanges, changes + 1);
    EXPECT_EQ(currentBookId(), u"MRK");
    EXPECT_EQ(screen->getChapterNumber(), 4);
}

TEST_F(ReadingStartupTest, AScreenThatLeavesLetsGoOfEverythingThatKeptIt) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    // Uses a host, screen and navigation controller of its own, not the fixture's screen, so that
    // the test decides when its own references are dropped.
    auto host = std::make_shared<platform::Screen>();
    auto reading = std::make_shared<RizezivorViewController>();
    auto navigation = platform::NavigationController::create(reading);
    host->present(navigation, false);
    EXPECT_EQ(app::DeepLinkingSupport::sharedInstance().getDelegate().get(),
              static_cast<app::DeepLinkingDelegate*>(reading.get()));
    std::weak_ptr<RizezivorViewController> weak = reading;
    reading->resetApp();
    reading.reset();
    navigation.reset();
    // The host is still alive here, so expiry also shows that resetApp() made it let go of the
    // presented navigation controller and the screen inside it.
    EXPECT_TRUE(weak.expired()) << "no holder keeps a screen that has left";
    EXPECT_EQ(app::DeepLinkingSupport::sharedInstance().getDelegate(), nullptr);
    EXPECT_FALSE(app::DeepLinkingSupport::sharedInstance().readyForDeepLink());
    // Its observers went with it.
    platform::NotificationCenter::defaultCenter().post(RizezivorViewController::AnnotationViewExitNotification);
    // This flag is static and outlives the test, so it is put back to false for the tests that run
    // after it.
    app::Vedodurod::appResetInProgress() = false;
}

TEST_F(ReadingStartupTest, ThePageServerServesTheAssetsFolderOnce) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    // The server starts on its own thread; the address comes once it listens.
    for (int i = 0; i < 200 && screen->getLocalServerURL().isNull(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const common::String url = screen->getLocalServerURL();
    ASSERT_FALSE(url.isNull());
    EXPECT_TRUE(url.startsWith(u"http://127.0.0.1:"));
    EXPECT_FALSE(url.endsWith(u"/"));
    // Starting again while the server runs must change nothing, so the address, port included,
    // stays the same. After teardown() it is null again.
    screen->startLocalWebServerIfNeeded();
    EXPECT_EQ(screen->getLocalServerURL(), url);
    screen->teardown();
    EXPECT_TRUE(screen->getLocalServerURL().isNull());
}

}  // namespace
}  // namespace readingtest
