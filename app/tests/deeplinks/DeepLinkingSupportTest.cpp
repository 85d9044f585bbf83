// The roads into a jump: custom-scheme links, universal links against the app definition's
// formats, the deep-linking service's link data and reminder taps, each over the sample
// publication with a fake service and a recording delegate, on a virtual main queue.
#include "DeepLinkFixture.h"

#include "context/Constants.h"
#include "deeplinks/DeepLinkParser.h"
#include "reading/RizezivorViewController.h"
#include "common/config/deeplinking/DeepLinking.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "platform/core/NotificationCenter.h"
#include "platform/core/NotificationObservation.h"
#include "platform/ui/Application.h"
#include "rizezivor/config/Config.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using deeplinktest::DeepLinkFixture;
using std::chrono::milliseconds;

struct Expected {
    const char* collection;
    const char* book;
    int chapter;
    int verse;
    bool audio;
};

std::string describeJump(const deeplinktest::RecordingDeepLinkDelegate::Jump& jump) {
    const auto& r = jump.reference;
    return r.getBookCollectionId().toUtf8() + "|" + r.getBookId().toUtf8() + "|" + std::to_string(r.getChapterNumber()) +
           "|" + std::to_string(r.getFromVerse()) + (jump.audioOn ? "|audio" : "");
}

std::string describeExpected(const Expected& e) {
    return std::string(e.collection) + "|" + e.book + "|" + std::to_string(e.chapter) + "|" + std::to_string(e.verse) +
           (e.audio ? "|audio" : "");
}

class DeepLinkingSupportTest : public DeepLinkFixture {
protected:
    /// The one jump the link leads to a second after it came, or none.
    std::optional<std::string> jumpFor(const common::String& address, bool universal) {
        delegate->jumps.clear();
        const bool scheduled = universal ? support->deepLinkURLReceived(app::UserActivity{address})
                                         : support->deepLinkReceived(address);
        queue.advance(app::DeepLinkingSupport::JumpDelay - milliseconds(1));
        EXPECT_TRUE(delegate->jumps.empty()) << "a jump before its second: " << address.toUtf8();
        queue.advance(milliseconds(1));
        EXPECT_EQ(scheduled, !delegate->jumps.empty()) << address.toUtf8();
        if (delegate->jumps.empty()) return std::nullopt;
        EXPECT_EQ(delegate->jumps.size(), 1u);
        return describeJump(delegate->jumps.front());
    }
    void addFormat(const char16_t* uri, std::optional<common::UriFormatType> type) {
        context->getConfig().getDeepLinking().getUriFormats().add(uri, type);
    }
    /// The texts of the error banners shown while the observation lives, added to `banners`.
    static platform::NotificationObservation bannersInto(std::vector<common::String>& banners) {
        return platform::NotificationObservation(
            platform::NotificationCenter::defaultCenter(), app::RizezivorViewController::ShowErrorBannerNotification,
            [&banners](const platform::Notification& notification) {
                auto found = notification.userInfo.find(app::RizezivorViewController::ErrorKey);
                if (found != notification.userInfo.end() && found->second.text())
                    banners.push_back(*found->second.text());
            });
    }
};

TEST_F(DeepLinkingSupportTest, CustomSchemeLinksGiveTheirReferenceAndAudioFlag) {
    ready();
    const struct {
        const char16_t* address;
        std::optional<Expected> expected;
    } cases[] = {
        {u"kav://JHN.3.16", Expected{"", "JHN", 3, 16, false}},
        {u"kav://C01/JHN.3.16?audio=yes", Expected{"C01", "JHN", 3, 16, true}},
        {u"kav://JHN.3.16?audio=TRUE", Expected{"", "JHN", 3, 16, false}},
        {u"kav://JHN.3.16?audio=on&audio=no", Expected{"", "JHN", 3, 16, true}},
        {u"kav://JHN.3.16?audio", Expected{"", "JHN", 3, 16, false}},
        // A "ref" of the query wins over host and path.
        {u"kav://ROM.8.28?ref=C02%7CMRK.4.3", Expected{"C02", "MRK", 4, 3, false}},
        // The OSIS code of a book the library lacks becomes its standard code.
        {u"kav://John.3.16", Expected{"", "JHN", 3, 16, false}},
        {u"kav://PSA.23", Expected{"", "PSA", 23, -1, false}},
        // No host and no "ref", no book, not an address, a NUL in the host.
        {u"kav:///JHN.3.16", std::nullopt},
        {u"kav://NOSUCHBOOK.1.1", std::nullopt},
        {u"JHN 3:16", std::nullopt},
        {u"kav://JHN%00.3.16", std::nullopt},
    };
    for (const auto& c : cases) {
        auto jump = jumpFor(c.address, false);
        if (c.expected) {
            ASSERT_TRUE(jump) << common::String(c.address).toUtf8();
            EXPECT_EQ(*jump, describeExpected(*c.expected)) << common::String(c.address).toUtf8();
        } else {
            EXPECT_FALSE(jump) << common::String(c.address).toUtf8();
        }
        EXPECT_FALSE(support->linkWaiting()) << "handled either way";
    }
}

TEST_F(DeepLinkingSupportTest, AnOverlongAddressIsRefusedWithoutKeepingAnything) {
    ready();
    std::u16string address = u"kav://JHN.3.16?pad=";
    address.append(app::DeepLinkParser::MaxAddressLength, u'x');
    EXPECT_FALSE(support->deepLinkReceived(common::String(address)));
    EXPECT_FALSE(support->linkWaiting());
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(DeepLinkingSupportTest, UniversalLinksMatchTheFirstWebFormatThatBeginsThem) {
    addFormat(u"kav://", common::UriFormatType::CUSTOM_URI);
    addFormat(u"https://web.example.org", common::UriFormatType::BRANCH_LINK_DOMAIN);
    addFormat(u"https://web.example.org/", common::UriFormatType::NONE);
    addFormat(u"https://web.example.org/bible", std::nullopt);
    addFormat(u"https://WEB.example.org/Bible", common::UriFormatType::URL);
    addFormat(u"https://web.example.org/bible/extra", common::UriFormatType::URL);
    ready();
    // The reference comes in lower case; the book is found all the same, and an OSIS code
    // in lower case still finds its book.
    auto lower = jumpFor(u"https://web.example.org/bible/JHN.3.16/", true);
    ASSERT_TRUE(lower);
    EXPECT_EQ(common::String::fromUtf8(*lower).toUpperCase(), u"|JHN|3|16");
    EXPECT_EQ(jumpFor(u"https://web.example.org/bible/john.3.16", true), "|JHN|3|16");
    EXPECT_EQ(jumpFor(u"https://web.example.org/bible/rom.8.28?audio=1", true), "|rom|8|28|audio");
    // A "ref" of the query wins over the path.
    EXPECT_EQ(jumpFor(u"https://web.example.org/bible/rom.8.28?ref=MRK.4", true), "|MRK|4|-1");
    // The address that equals a format stops the walk: the later format is not tried.
    EXPECT_FALSE(jumpFor(u"https://web.example.org/bible", true));
    // Formats of the other kinds never match, and an address no format begins gives nothing.
    EXPECT_FALSE(jumpFor(u"https://other.example.org/bible/JHN.3.16", true));
}

// A web address is a link of the app only where a format of type "url" begins it at a "/":
// another host that starts with the format's host, or a longer path, gives no jump, not even
// through a "ref" of its query.
TEST_F(DeepLinkingSupportTest, AWebAddressNoFormatClaimsGivesNoJumpWhateverItsQuery) {
    addFormat(u"https://web.example.org", common::UriFormatType::URL);
    addFormat(u"https://app.example.org/bible/", common::UriFormatType::URL);
    ready();
    const struct {
        const char16_t* address;
        std::optional<const char*> jump;
    } cases[] = {
        {u"https://web.example.org/JHN.3.16", "|JHN|3|16"},
        {u"https://web.example.org?ref=JHN.3.16", "|JHN|3|16"},
        {u"https://app.example.org/bible/JHN.3.16", "|JHN|3|16"},
        {u"https://web.example.org.other.net/JHN.3.16", std::nullopt},
        {u"https://web.example.org.other.net/?ref=JHN.3.16", std::nullopt},
        {u"https://web.example.organ/JHN.3.16", std::nullopt},
        {u"https://web.example.orgJHN.3.16", std::nullopt},
        {u"https://app.example.org/biblestudy/JHN.3.16", std::nullopt},
        {u"https://other.example.org/?ref=JHN.3.16&audio=yes", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        const auto jump = jumpFor(c.address, true);
        EXPECT_EQ(jump.has_value(), c.jump.has_value());
        if (jump && c.jump) {
            EXPECT_EQ(common::String::fromUtf8(*jump).toUpperCase(), common::String::fromUtf8(*c.jump));
        }
    }
}

TEST_F(DeepLinkingSupportTest, ALinkBeforeTheScreenIsReadyWaitsUntilTheScreenAsksForIt) {
    EXPECT_FALSE(support->deepLinkReceived(u"kav://ROM.8.28"));
    EXPECT_FALSE(support->deepLinkReceived(u"kav://JHN.3.16")) << "a newer link replaces the waiting one";
    EXPECT_TRUE(support->linkWaiting());
    queue.advance(milliseconds(5000));
    EXPECT_TRUE(delegate->jumps.empty());
    ready();
    ASSERT_TRUE(support->goToDeepLinkReference());
    EXPECT_FALSE(support->linkWaiting());
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(delegate->jumps.size(), 1u);
    EXPECT_EQ(describeJump(delegate->jumps[0]), "|JHN|3|16");
}

TEST_F(DeepLinkingSupportTest, TheDelegateOfTheMomentTheJumpRunsGetsIt) {
    ready();
    ASSERT_TRUE(support->deepLinkReceived(u"kav://JHN.3.16"));
    auto later = std::make_shared<deeplinktest::RecordingDeepLinkDelegate>();
    support->setDelegate(later);
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_TRUE(delegate->jumps.empty());
    EXPECT_EQ(later->jumps.size(), 1u);
    // A screen that took itself back before its jump gets nothing.
    ASSERT_TRUE(support->deepLinkReceived(u"kav://JHN.3.16"));
    support->removeDelegate(later.get());
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(later->jumps.size(), 1u);
}

// The reading screen replaced between a jump's acceptance and its run (a reset, another
// publication chosen): the jump or the reminder tap waits for the next screen, the latest only.
class ScreenReplacedTest : public DeepLinkingSupportTest {
protected:
    void SetUp() override {
        DeepLinkingSupportTest::SetUp();
        if (IsSkipped()) return;
        support->setNotificationReady();
        ready();
        next = std::make_shared<deeplinktest::RecordingDeepLinkDelegate>();
    }
    /// The screen goes, the scheduled steps run, and the next screen is there and ready.
    void replaceScreen() {
        support->removeDelegate(delegate.get());
        queue.advance(app::DeepLinkingSupport::JumpDelay);
        EXPECT_TRUE(delegate->jumps.empty());
        EXPECT_TRUE(delegate->verseOfDay.empty());
        support->setDelegate(next);
        support->setReadyForDeepLink();
    }
    std::shared_ptr<deeplinktest::RecordingDeepLinkDelegate> next;
};

TEST_F(ScreenReplacedTest, AJumpWhoseScreenWentBeforeItRanWaitsForTheNextScreen) {
    ASSERT_TRUE(support->deepLinkReceived(u"kav://JHN.3.16?audio=yes"));
    replaceScreen();
    ASSERT_TRUE(support->linkWaiting()) << "the jump was lost";
    ASSERT_TRUE(support->goToDeepLinkReference());
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(next->jumps.size(), 1u);
    EXPECT_EQ(describeJump(next->jumps[0]), "|JHN|3|16|audio");
    EXPECT_FALSE(support->linkWaiting());

    // Two jumps scheduled for a screen that goes: the later link is the one that waits.
    next->jumps.clear();
    std::swap(delegate, next);
    ASSERT_TRUE(support->deepLinkReceived(u"kav://ROM.8.28"));
    queue.advance(app::DeepLinkingSupport::JumpDelay / 2);
    ASSERT_TRUE(support->deepLinkReceived(u"kav://MRK.4.3"));
    replaceScreen();
    ASSERT_TRUE(support->goToDeepLinkReference());
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(next->jumps.size(), 1u);
    EXPECT_EQ(describeJump(next->jumps[0]), "|MRK|4|3");

    // A link that came while the screen was away wins over the jump that went with it.
    next->jumps.clear();
    std::swap(delegate, next);
    ASSERT_TRUE(support->deepLinkReceived(u"kav://ROM.8.28"));
    support->removeDelegate(delegate.get());
    EXPECT_FALSE(support->deepLinkReceived(u"kav://GEN.1.1"));
    replaceScreen();
    ASSERT_TRUE(support->goToDeepLinkReference());
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(next->jumps.size(), 1u);
    EXPECT_EQ(describeJump(next->jumps[0]), "|GEN|1|1");
}

TEST_F(ScreenReplacedTest, AReminderTapWhoseScreenWentBeforeItRanWaitsForTheNextScreen) {
    support->goToNotificationReference(u"vod-1", app::Constants::VERSE_OF_DAY_CATEGORY);
    support->goToNotificationReference(u"vod-2", app::Constants::VERSE_OF_DAY_CATEGORY);
    replaceScreen();
    EXPECT_TRUE(support->notificationWaiting()) << "the tap was lost";
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(next->verseOfDay, std::vector<common::String>{u"vod-2"});
    EXPECT_FALSE(support->notificationWaiting());
}

// Links handed over in a burst (one open call of the session bus may carry any number): the
// screen is asked for one jump, the latest, not one page load per link.
TEST_F(DeepLinkingSupportTest, ABurstOfLinksLeadsToOneJumpTheLatest) {
    ready();
    for (int i = 1; i <= 50; ++i) {
        common::String address(u"kav://PSA.");
        address += common::String::number(i);
        ASSERT_TRUE(support->deepLinkReceived(address));
        queue.advance(milliseconds(10));
    }
    // A later link that names no passage leaves the latest jump as it is.
    EXPECT_FALSE(support->deepLinkReceived(u"kav://NOSUCHBOOK.1.1"));
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(delegate->jumps.size(), 1u);
    EXPECT_EQ(describeJump(delegate->jumps[0]), "|PSA|50|-1");
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(DeepLinkingSupportTest, ALinkThatNamesNoPassageShowsTheReaderABanner) {
    ready();
    std::vector<common::String> banners;
    const platform::NotificationObservation observation = bannersInto(banners);
    EXPECT_FALSE(support->deepLinkReceived(u"kav://NOSUCHBOOK.1.1"));
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_EQ(banners[0], app::DeepLinkingSupport::LinkWithoutPassageMessage);
    // Link data without a reference is no link: nothing to tell.
    support->branchCallback({{u"other", platform::Value(u"x")}});
    EXPECT_EQ(banners.size(), 1u);
}

TEST_F(DeepLinkingSupportTest, ALinkToACollectionBookOrChapterThePublicationLacksIsNoJumpButABanner) {
    ready();
    std::vector<common::String> banners;
    const platform::NotificationObservation observation = bannersInto(banners);
    // C02 holds Ruth, Jonah, Mark (16 chapters) and Philemon; C01 is current.
    const struct {
        const char16_t* address;
        bool jumps;
    } cases[] = {
        {u"kav://GEN.51.1", false},
        {u"kav://GEN.50.1", true},
        {u"kav://GEN.0", true},
        {u"kav://C02/GEN.1.1", false},
        {u"kav://C02/MRK.17.1", false},
        {u"kav://C02/MRK.16.1", true},
        {u"kav://C02/PHM", true},
        {u"kav://PHM.2.1", false},
        {u"kav://JHN.3.16?ref=C02%7CJHN.3.16", false},
        // A collection the publication lacks: no jump into the current one in its place.
        {u"kav://C09/GEN.1.1", false},
        {u"kav://C09/JHN.3.16", false},
        {u"kav://JHN.3.16?ref=C09%7CJHN.3.16", false},
        {u"kav://c02/PHM", true},
        // PS2 holds only chapter 151: a number between its first and last is not one of its chapters.
        {u"kav://PS2.3", false},
        {u"kav://PS2.150.1", false},
        {u"kav://PS2.151.1", true},
        {u"kav://PS2.152", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        banners.clear();
        EXPECT_EQ(jumpFor(c.address, false).has_value(), c.jumps);
        EXPECT_EQ(banners.size(), c.jumps ? 0u : 1u);
        if (!banners.empty()) { EXPECT_EQ(banners[0], app::DeepLinkingSupport::LinkWithoutPassageMessage); }
    }
    // The service's link data goes the same way.
    banners.clear();
    delegate->jumps.clear();
    support->branchCallback({{u"ref", platform::Value(u"C02|JHN.3.16")}});
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_TRUE(delegate->jumps.empty());
    EXPECT_EQ(banners.size(), 1u);
    support->branchCallback({{u"ref", platform::Value(u"PS2.3")}});
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_TRUE(delegate->jumps.empty());
    EXPECT_EQ(banners.size(), 2u);
}

// The reader changes the collection in the second before the jump: the link is checked against
// the collection the screen shows when it runs.
TEST_F(DeepLinkingSupportTest, APassageIsCheckedAgainWhenItsJumpRuns) {
    ready();
    std::vector<common::String> banners;
    const platform::NotificationObservation observation = bannersInto(banners);
    // C02 holds Ruth, Jonah, Mark and Philemon; C01 is current and holds Genesis.
    const struct {
        const char16_t* address;
        bool jumps;
    } cases[] = {
        {u"kav://GEN.1.1", false},
        {u"kav://MRK.16.1", true},
        {u"kav://C01/GEN.1.1", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(common::String(c.address).toUtf8());
        context->resetBookCollection(u"C01");
        banners.clear();
        delegate->jumps.clear();
        ASSERT_TRUE(support->deepLinkReceived(c.address));
        context->resetBookCollection(u"C02");
        queue.advance(app::DeepLinkingSupport::JumpDelay);
        EXPECT_EQ(delegate->jumps.size(), c.jumps ? 1u : 0u);
        EXPECT_EQ(banners.size(), c.jumps ? 0u : 1u);
    }
    // The other cases of the program expect C01 to be current.
    context->resetBookCollection(u"C01");
}

// A universal link's address is used once: link data of the service that follows it with only
// "audio" must not jump to the universal link's reference again.
TEST_F(DeepLinkingSupportTest, AUniversalLinkIsNotReusedByLaterLinkData) {
    addFormat(u"https://web.example.org/bible", common::UriFormatType::URL);
    ready();
    ASSERT_TRUE(jumpFor(u"https://web.example.org/bible/JHN.3.16", true));
    delegate->jumps.clear();
    support->branchCallback({{u"audio", platform::Value(u"yes")}});
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_TRUE(delegate->jumps.empty());
    // Nor does the screen's own ask after it.
    EXPECT_FALSE(support->goToDeepLinkReference());
}

TEST_F(DeepLinkingSupportTest, TheServiceIsUsedOnlyWithAKeyAndItsClaimsAndLinkDataDecide) {
    support->setupBranchSDK(std::nullopt);
    EXPECT_FALSE(support->branchInUse()) << "no key in the information file";
    EXPECT_EQ(service->sessionsStarted, 0);
    for (const platform::Value& notAKey : {platform::Value(u""), platform::Value(5)}) {
        branchKey = notAKey;
        support->setupBranchSDK(std::nullopt);
        EXPECT_FALSE(support->branchInUse());
    }
    branchKey = platform::Value(u"key_live_abc");
    support->setupBranchSDK(platform::ValueDictionary{{u"launch", platform::Value(true)}});
    ASSERT_TRUE(support->branchInUse());
    EXPECT_EQ(service->pasteboardChecks, 1) << "asked once, before the session";
    EXPECT_EQ(service->sessionsStarted, 1);
    ASSERT_TRUE(service->sessionOptions);
    ready();

    // A claimed address is the service's: no jump of its own, nothing kept.
    service->claimsAddresses = true;
    EXPECT_FALSE(support->deepLinkURIReceived(u"kav://JHN.3.16", {}));
    EXPECT_FALSE(support->linkWaiting());
    queue.advance(milliseconds(2000));
    EXPECT_TRUE(delegate->jumps.empty());
    // The service then brings the link data: text values only.
    ASSERT_TRUE(service->deliver(platform::Value(platform::ValueDictionary{
        {u"ref", platform::Value(u"C01/JHN.3.16")}, {u"audio", platform::Value(u"yes")},
        {u"+clicked_branch_link", platform::Value(true)}})));
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(delegate->jumps.size(), 1u);
    EXPECT_EQ(describeJump(delegate->jumps[0]), "C01|JHN|3|16|audio");
    // Data that is not a map, and an error, reach nothing.
    EXPECT_TRUE(service->deliver(platform::Value(u"ref"), common::String(u"offline")));
    EXPECT_TRUE(service->deliver(std::nullopt));
    queue.advance(milliseconds(2000));
    EXPECT_EQ(delegate->jumps.size(), 1u);

    // An address it does not claim is handled here.
    service->claimsAddresses = false;
    EXPECT_TRUE(support->deepLinkURIReceived(u"kav://ROM.8.28", {}));
    EXPECT_EQ(service->offeredAddresses.size(), 2u);
    // Push payloads go to the service.
    support->handlePushNotifications({{u"aps", platform::Value(u"x")}});
    EXPECT_EQ(service->pushPayloads.size(), 1u);
}

// The service's first session event often comes before the reading screen is ready, beside a
// link handed to the program: data that is no link, or that is refused, leaves that link waiting.
TEST_F(DeepLinkingSupportTest, ServiceDataThatIsNoLinkLeavesTheWaitingLinkAsItWas) {
    std::u16string overlong = u"JHN.3.16";
    overlong.append(app::DeepLinkParser::MaxAddressLength, u' ');
    const struct {
        const char* what;
        platform::ValueDictionary linkData;
    } cases[] = {
        {"a session event without a link", {{u"+clicked_branch_link", platform::Value(false)}}},
        {"a reference that is not text", {{u"ref", platform::Value(5)}}},
        {"an overlong reference", {{u"ref", platform::Value(common::String(overlong))}}},
        {"an overlong flag beside a reference",
         {{u"ref", platform::Value(u"JHN.3.16")}, {u"audio", platform::Value(common::String(overlong))}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        support->reset();
        delegate->jumps.clear();
        EXPECT_FALSE(support->deepLinkReceived(u"kav://ROM.8.28"));
        support->branchCallback(c.linkData);
        EXPECT_TRUE(support->linkWaiting());
        ready();
        EXPECT_TRUE(support->goToDeepLinkReference());
        queue.advance(app::DeepLinkingSupport::JumpDelay);
        EXPECT_EQ(delegate->jumps.size(), 1u);
        if (!delegate->jumps.empty()) { EXPECT_EQ(describeJump(delegate->jumps.back()), "|ROM|8|28"); }
    }
}

TEST_F(DeepLinkingSupportTest, AReminderTapBeforeSetUpIsRetriedBoundedlyAndTakenUpOnceSetUp) {
    platform::Application::shared().setIconBadgeNumber(4);
    support->setDelegate(delegate);
    support->goToNotificationReference(u"vod-1", app::Constants::VERSE_OF_DAY_CATEGORY);
    EXPECT_TRUE(support->notificationWaiting());
    // A second tap replaces the first: one chain of retries.
    support->goToNotificationReference(u"vod-2", app::Constants::VERSE_OF_DAY_CATEGORY);
    EXPECT_EQ(queue.pendingCount(), 1u);
    queue.advance(app::DeepLinkingSupport::NotificationRetryDelay * app::DeepLinkingSupport::MaxNotificationRetries);
    EXPECT_EQ(queue.pendingCount(), 0u) << "the retries end";
    EXPECT_TRUE(delegate->verseOfDay.empty());
    EXPECT_TRUE(support->notificationWaiting()) << "the tap waits";
    EXPECT_EQ(platform::Application::shared().iconBadgeNumber(), 4);

    support->setNotificationReady();
    EXPECT_EQ(platform::Application::shared().iconBadgeNumber(), 0) << "reset when the jump is scheduled";
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    ASSERT_EQ(delegate->verseOfDay.size(), 1u);
    EXPECT_EQ(delegate->verseOfDay[0], u"vod-2");
    EXPECT_FALSE(support->notificationWaiting());

    // Once set up, a plan tap jumps after a second; another category leads nowhere.
    support->goToNotificationReference(u"plan-7", app::Constants::PLAN_REMINDER_CATEGORY);
    support->goToNotificationReference(u"daily-1", app::Constants::DAILY_REMINDER_CATEGORY);
    queue.advance(app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(delegate->plans, std::vector<common::String>{u"plan-7"});
    EXPECT_EQ(delegate->verseOfDay.size(), 1u);
    EXPECT_FALSE(support->notificationWaiting());
}

TEST_F(DeepLinkingSupportTest, AReminderTapWithoutADelegateIsTakenUpByTheNextRetryOnceOneIsSet) {
    support->setNotificationReady();
    support->goToNotificationReference(u"plan-1", app::Constants::PLAN_REMINDER_CATEGORY);
    queue.advance(app::DeepLinkingSupport::NotificationRetryDelay);
    support->setDelegate(delegate);
    EXPECT_TRUE(delegate->plans.empty()) << "the scheduled retry takes it up";
    queue.advance(app::DeepLinkingSupport::NotificationRetryDelay + app::DeepLinkingSupport::JumpDelay);
    EXPECT_EQ(delegate->plans, std::vector<common::String>{u"plan-1"});
}

}  // namespace
