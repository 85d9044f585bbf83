// What the screens' analytics calls post, on a wired context with analytics on and the main
// queue's virtual clock: the 5-second screen view that only the newest request sends, the gate,
// the book's attributes, and the share events.
#include "../support/WiredContext.h"

#include "ApplicationCommon/AnalyticsManager.h"
#include "analytics/AnalyticsSupport.h"
#include "books/Book.h"
#include "common/analytics/AnalyticsEventScreenView.h"
#include "common/config/Analytics.h"
#include "container/ContainerAppSupport.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using namespace std::chrono_literals;
using common::String;

// A copy of one posted event, kept so that a test can look at it after the notification has been
// delivered.
struct SupportPost {
    String name;
    platform::ValueDictionary properties;
};

// WiredContext supplies the library, the context and the queue with the virtual clock. The tests
// call AnalyticsSupport and read what it posts from mPosted, with no listener in between.
class AnalyticsSupportTest : public ::testing::Test, protected testsupport::WiredContext {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(wireUp());
        library->setAppName(u"Lamp");
        library->setIpaVersionName(u"2.1");
        // The container app test expects this name back as the project attribute.
        library->setProjectName(u"lamp-project");
        wireContext();
        setEnabled(true);
        // The observer is added last, so anything posted during the wiring is not recorded.
        mToken = platform::NotificationCenter::defaultCenter().addObserver(
            AnalyticsManager::EVENT_NOTIFICATION, [this](const platform::Notification& n) {
                const auto& payload = *n.object->dictionary();
                mPosted.push_back({*payload.at(AnalyticsManager::EVENT_NAME).text(),
                                   *payload.at(AnalyticsManager::EVENT_PROPERTIES).dictionary()});
            });
    }
    void TearDown() override {
        // AnalyticsSupport is a shared instance that outlives the test. Ten seconds is more than
        // the five-second delay, and the clock has to move before unwire takes the context away.
        queue.advance(10s);  // no view left waiting for the next test
        // The observer holds a pointer to this fixture and must be gone before the fixture is. The
        // container flag below is shared as well, so it is put back even for tests that never set
        // it.
        platform::NotificationCenter::defaultCenter().removeObserver(mToken);
        ContainerAppSupport::sharedInstance().setContainerApp(false);
        unwire();
    }
    void setEnabled(bool enabled) {
        common::Analytics analytics;
        analytics.setEnabled(enabled);
        context->getAnalyticsManager().setMAnalytics(analytics);
    }
    // The name is built from the id, so that the fallback from an empty abbreviation is easy to
    // recognise: JHN gives "Name of JHN".
    std::shared_ptr<Book> book(const char16_t* id, const char16_t* abbreviation) {
        auto libBook = std::make_shared<rizezivor::Book>();
        libBook->setBookId(id);
        libBook->setName(String(u"Name of ") + id);
        libBook->setAbbrevName(abbreviation);
        return std::make_shared<Book>(u"C01", context, libBook);
    }
    // A missing key and a value that is no text both give a default String. Tests that need to
    // know a key is absent therefore ask count instead.
    static String text(const platform::ValueDictionary& properties, const char16_t* key) {
        auto found = properties.find(key);
        return found == properties.end() ? String() : found->second.text().value_or(String());
    }

    std::vector<SupportPost> mPosted;
    platform::NotificationCenter::Token mToken = 0;
};

// The requests come at 0, 1 and 2 seconds, so the newest is due at 7. At 6.999 seconds the first
// two would already have been sent, at 5 and 6, and the empty list shows that the later requests
// replaced them.
TEST_F(AnalyticsSupportTest, OnlyTheNewestOfScreenViewsASecondApartIsSentFiveSecondsLater) {
    AnalyticsSupport& support = AnalyticsSupport::sharedInstance();
    support.trackScreenView(book(u"GEN", u"Gn"), 1);
    queue.advance(1s);
    support.trackScreenView(book(u"EXO", u"Ex"), 2);
    queue.advance(1s);
    support.trackScreenView(book(u"JHN", u""), 3);
    queue.advance(4999ms);
    EXPECT_TRUE(mPosted.empty());
    queue.advance(1ms);
    ASSERT_EQ(mPosted.size(), 1u);
    EXPECT_EQ(mPosted[0].name, u"wk_screen_view");
    EXPECT_EQ(text(mPosted[0].properties, u"bookId"), u"JHN");
    // The chapter is passed as a number but posted as text.
    EXPECT_EQ(text(mPosted[0].properties, u"chapter"), u"3");
    EXPECT_EQ(text(mPosted[0].properties, u"bookAbbrev"), u"Name of JHN") << "an empty abbreviation gives the name";
    EXPECT_FALSE(mPosted[0].properties.count(u"project")) << "not a container app";
}

TEST_F(AnalyticsSupportTest, TheGateIsAskedWhenAViewIsRequestedNotWhenItIsSent) {
    AnalyticsSupport& support = AnalyticsSupport::sharedInstance();
    support.trackScreenView(book(u"GEN", u"Gn"), 1);
    // Switched off while the view is waiting. The view passed the gate when it was requested, so
    // it still goes out.
    setEnabled(false);
    queue.advance(5s);
    EXPECT_EQ(mPosted.size(), 1u) << "asked while on: still sent";
    // auto makes a copy here, so the comparison at the end sees any count that the refused view
    // might add.
    const auto counts = support.getScreenCounts();
    support.trackScreenView(book(u"EXO", u"Ex"), 2);
    // Sharing and pausing have to respect the gate as well, not just screen views.
    support.trackShare();
    support.onPause();
    queue.advance(5s);
    EXPECT_EQ(mPosted.size(), 1u) << "asked while off: never";
    EXPECT_EQ(support.getScreenCounts(), counts);
}

TEST_F(AnalyticsSupportTest, ShareEventsCarryTheirFixedAndReferencedParts) {
    AnalyticsSupport& support = AnalyticsSupport::sharedInstance();
    support.trackShare();
    // No time has passed on the virtual clock: share events are posted at once, without the delay
    // of a screen view.
    ASSERT_EQ(mPosted.size(), 1u);
    EXPECT_EQ(mPosted[0].name, u"wk_share_app");
    EXPECT_EQ(text(mPosted[0].properties, u"shareType"), u"share-link");
    const rizezivor::Reference withVerses(u"C01", u"JHN", 11, u"35");
    support.trackShareContent_contentType_reference(AnalyticsEvent::ShareType::image, &withVerses);
    // With no reference the event is still sent, but the book and chapter keys are left out rather
    // than filled with empty text.
    support.trackShareContent_contentType_reference(AnalyticsEvent::ShareType::text, nullptr);
    ASSERT_EQ(mPosted.size(), 3u);
    EXPECT_EQ(text(mPosted[1].properties, u"contentType"), u"image");
    EXPECT_EQ(text(mPosted[1].properties, u"bookId"), u"JHN");
    EXPECT_EQ(text(mPosted[1].properties, u"chapter"), u"11");
    EXPECT_EQ(text(mPosted[2].properties, u"contentType"), u"text");
    EXPECT_FALSE(mPosted[2].properties.count(u"bookId"));
    EXPECT_FALSE(mPosted[2].properties.count(u"chapter"));
}

TEST_F(AnalyticsSupportTest, InAContainerAppTheBookAttributesNameTheLoadedProject) {
    common::AnalyticsEventScreenView event;
    // The same event is filled twice. The first pass, with the flag off, must leave project unset,
    // so the value found after the second pass can only come from the container app setting.
    AnalyticsSupport::updateEventBase(event, *book(u"ROM", u"Rm"), 8);
    EXPECT_TRUE(event.getAttribute(u"project").isNull());
    ContainerAppSupport::sharedInstance().setContainerApp(true);
    AnalyticsSupport::updateEventBase(event, *book(u"ROM", u"Rm"), 8);
    EXPECT_EQ(event.getAttribute(u"project"), u"lamp-project");
    EXPECT_EQ(event.getAttribute(u"bookAbbrev"), u"Rm");
}

}  // namespace
}  // namespace app
