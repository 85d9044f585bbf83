// The reading screen's error alerts, one at a time: a failure that comes while an alert is up
// waits until the reader has closed it (by its button or by Escape), the ones waiting under one
// title are told together, each message once, and none is replaced or dropped unseen.
#include "ReadingFixture.h"

#include "reading/ErrorAlertQueue.h"
#include "platform/ui/AlertController.h"

namespace readingtest {
namespace {

using app::ErrorAlert;
using app::ErrorAlertQueue;
using common::String;

TEST(ErrorAlertQueueTest, FailuresWaitForTheAlertUpAndJoinTheirTitle) {
    ErrorAlertQueue queue;
    queue.add({u"Download", u"Jonah 2 broke."});
    auto first = std::make_shared<ErrorAlert>();
    auto shown = queue.takeNext(first);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->message, u"Jonah 2 broke.");
    // While the first is up, later failures wait in their order.
    for (const auto& [title, message] : std::vector<std::pair<String, String>>{{u"Download", u"Jonah 4 is missing."},
                                                                               {u"Video", u"The video is missing."},
                                                                               {u"", u"The notes were recovered."},
                                                                               {u"Download", u"Jonah 4 is missing."},
                                                                               {u"Download", u"Jonah 5 is missing."},
                                                                               {u"", u"The notes were recovered."}}) {
        queue.add({title, message});
    }
    EXPECT_TRUE(queue.showing());
    EXPECT_FALSE(queue.takeNext(std::make_shared<ErrorAlert>())) << "the first alert is still up";

    struct Told {
        const char16_t* title;
        const char16_t* message;
    };
    const std::vector<Told> expected = {
        {u"Download", u"Jonah 4 is missing.\n\nJonah 5 is missing."},
        {u"Video", u"The video is missing."},
        {u"", u"The notes were recovered."},
        {u"", u"The notes were recovered."},
    };
    std::shared_ptr<ErrorAlert> up = first;
    for (const auto& told : expected) {
        up->viewDidDisappear(true);
        EXPECT_FALSE(queue.showing());
        up = std::make_shared<ErrorAlert>();
        auto next = queue.takeNext(up);
        ASSERT_TRUE(next) << String(told.message).toUtf8();
        EXPECT_EQ(next->title, String(told.title));
        EXPECT_EQ(next->message, String(told.message));
    }
    up->viewDidDisappear(true);
    EXPECT_FALSE(queue.hasWaiting());
    EXPECT_FALSE(queue.takeNext(std::make_shared<ErrorAlert>()));

    // An alert dropped before it was shown (its screen went) holds nothing up.
    queue.add({u"Download", u"Jonah 6 is missing."});
    ASSERT_TRUE(queue.takeNext(std::make_shared<ErrorAlert>()));
    EXPECT_FALSE(queue.showing());
}

class ErrorAlertsTest : public ReadingFixture {
protected:
    std::shared_ptr<platform::AlertController> presentedAlert() const {
        return std::dynamic_pointer_cast<platform::AlertController>(screen->presentedScreen());
    }
};

TEST_F(ErrorAlertsTest, TheReadingScreenTellsEachFailureOnceTheAlertBeforeHasGone) {
    if (!loadSample()) GTEST_SKIP() << "the sample publication is not in the source tree";
    openScreen();
    screen->displayErrorAlert(u"Jonah 2 broke.", u"Download");
    screen->displayErrorAlert(u"Jonah 4 is missing.", u"Download");
    screen->displayErrorAlert(u"The video is missing.", u"Video");
    queue.runPending();
    auto alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->message, u"Jonah 2 broke.") << "a later failure replaced the one shown";

    // Closed by its button: the next title's failures come, in one alert.
    alert->choose(0);
    EXPECT_FALSE(screen->presentedScreen());
    queue.runPending();
    alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, u"Download");
    EXPECT_EQ(alert->message, u"Jonah 4 is missing.");
    EXPECT_EQ(screen->shown().alertMessage, u"Jonah 4 is missing.");

    // Closed without its button (Escape): the last one comes all the same.
    alert->dismiss(true);
    queue.runPending();
    alert = presentedAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, u"Video");
    alert->choose(0);
    queue.runPending();
    EXPECT_FALSE(screen->presentedScreen()) << "nothing waits";
}

}  // namespace
}  // namespace readingtest
