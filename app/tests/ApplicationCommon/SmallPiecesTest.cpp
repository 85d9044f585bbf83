/*
 * Checks three small helpers on their own: turning a platform exception into a return value,
 * reading an integer array with bounds checks, and registering for remote notifications through
 * the shared application.
 */
#include "ApplicationCommon/Helpers/CatchObjCException.h"
#include "ApplicationCommon/Extensions/IOSIntArray.h"
#include "Notifications/NotificationManagerHelper.h"
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include <vector>

namespace app {
namespace {

TEST(CatchObjCExceptionTest, ReturnsOnlyThePlatformsException) {
    std::optional<PlatformException> caught = CatchObjCException([] { throw PlatformException("seek failed"); });
    ASSERT_TRUE(caught);
    EXPECT_STREQ(caught->what(), "seek failed");
    int runs = 0;
    EXPECT_FALSE(CatchObjCException([&] { ++runs; }));
    EXPECT_EQ(runs, 1);
    // An empty function is accepted and counts as having thrown nothing.
    EXPECT_FALSE(CatchObjCException({}));
    EXPECT_THROW(CatchObjCException([] { throw std::runtime_error("other"); }), std::runtime_error);
}

TEST(IOSIntArrayTest, LengthAndGuardedElements) {
    const std::vector<std::int32_t> values{7, -3, 2147483647};
    EXPECT_EQ(IOSIntArray_Length(values), 3);
    EXPECT_EQ(IOSIntArray_Length({}), 0);
    EXPECT_EQ(IOSIntArray_GetAt(values, 1), -3);
    EXPECT_EQ(IOSIntArray_GetAt(values, 2), 2147483647);
    // Tries both sides of the valid range 0 to 2 and both ends of the type. The minimum is written
    // as a subtraction because 2147483648 does not fit an int before the minus is applied.
    for (std::int32_t bad : {-1, 3, -2147483647 - 1, 2147483647}) {
        EXPECT_THROW(IOSIntArray_GetAt(values, bad), std::out_of_range) << bad;
    }
}

// Adds the registration interface to an application, which makes registering possible, and counts
// the requests.
class PushCapableApplication : public platform::Application, public platform::RemoteNotificationRegistration {
public:
    void registerForRemoteNotifications() override { ++registrations; }
    int registrations = 0;
};

TEST(NotificationManagerHelperTest, RegistersOnlyWhenAskedAndPossible) {
    NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(true);  // the desktop cannot: nothing
    PushCapableApplication application;
    platform::Application::setShared(&application);
    NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(false);
    EXPECT_EQ(application.registrations, 0);
    NotificationManagerHelper::handleRequestRemoteNotificationAuthorization(true);
    EXPECT_EQ(application.registrations, 1);
    // The application is a local object, so the shared pointer must be cleared before it goes out
    // of scope.
    platform::Application::setShared(nullptr);
}

}  // namespace
}  // namespace app
