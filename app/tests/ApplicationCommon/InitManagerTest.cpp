/*
 * Follows a package name through InitManager: "Init" is appended, the class registered under that
 * name is created and started, and the object is handed back, or null when there is none to start.
 * The fake class is created out of the test's reach, so it leaves what it was given in the static
 * fields of Received. ScopedClass keeps each registration within its own scope.
 */
#include "app/ApplicationCommon/InitManager.h"

#include "PluginTestSupport.h"

#include <gtest/gtest.h>

using plugintest::LogCapture;
using plugintest::ScopedClass;

namespace {

// Nothing resets these fields, so starts counts over the whole process and not per test.
struct Received {
    inline static app::PluginParameters parameters;
    inline static std::string bundlePath;
    inline static int starts = 0;
};

class FakeCloudInit : public platform::RegisteredObject, public app::IInitPlugin {
public:
    bool initializeLibrary(const app::PluginParameters& parameters, const app::Bundle& bundle) override {
        Received::parameters = parameters;
        Received::bundlePath = bundle.resourcePath;
        ++Received::starts;
        return false;  // its result is not used
    }
};

}  // namespace

TEST(InitManagerTest, StartsTheInitClassOfThePackageWithItsParametersUnchanged) {
    ScopedClass init(u"cloudbridgeInit", plugintest::factoryOf<FakeCloudInit>());
    LogCapture log;
    const app::PluginParameters parameters{{u"CrashlyticsEnabled", u"NO"}, {u"api-key", u"k-123"}};
    auto started = app::InitManager().initializeLibrary(u"cloudbridge", parameters, app::Bundle{"/opt/app/resources"});
    // The fake answered false, yet the object must still be returned: a failed start is not the
    // same as an absent class.
    ASSERT_NE(started, nullptr);
    EXPECT_NE(dynamic_cast<FakeCloudInit*>(started.get()), nullptr);
    EXPECT_EQ(Received::parameters, parameters);
    EXPECT_EQ(Received::bundlePath, "/opt/app/resources");
    EXPECT_EQ(Received::starts, 1);
    EXPECT_TRUE(log.contains("[InitManager] ClassName=cloudbridgeInit")) << log.text();
    // Parameter values can be keys, so the log may name the class but not show them.
    EXPECT_FALSE(log.contains("k-123"));
}

TEST(InitManagerTest, AbsentOrNonAnsweringClassGivesNoneAndLogsNothing) {
    LogCapture log;
    EXPECT_EQ(app::InitManager().initializeLibrary(u"cloudbridge", {}, app::Bundle{}), nullptr);
    {
        // This class is found and created but does not implement IInitPlugin, so it has to end in
        // null just like a missing one.
        ScopedClass silent(u"cloudbridgeInit", plugintest::factoryOf<plugintest::SilentObject>());
        EXPECT_EQ(app::InitManager().initializeLibrary(u"cloudbridge", {}, app::Bundle{}), nullptr);
    }
    {
        // The suffix is added to the name: a class registered under the bare name is not it.
        ScopedClass bare(u"cloudbridge", plugintest::factoryOf<FakeCloudInit>());
        EXPECT_EQ(app::InitManager().initializeLibrary(u"cloudbridge", {}, app::Bundle{}), nullptr);
    }
    EXPECT_TRUE(log.text().empty()) << log.text();
}
