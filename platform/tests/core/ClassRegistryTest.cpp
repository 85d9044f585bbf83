#include "platform/core/ClassRegistry.h"

#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <thread>
#include <vector>

using platform::ClassRegistry;
using platform::RegisteredObject;

namespace {

class Greeter {
public:
    virtual ~Greeter() = default;
    virtual int greet() = 0;
};

class GreetingPlugin : public RegisteredObject, public Greeter {
public:
    int greet() override { return 42; }
};

class SilentPlugin : public RegisteredObject {};

std::atomic<int> gMadeAtStart{0};
platform::ClassRegistration gRegistration(u"TestStaticPlugin", [] {
    ++gMadeAtStart;
    return std::make_shared<SilentPlugin>();
});

}  // namespace

TEST(ClassRegistryTest, CreatesANewInstancePerCallAndNoneForUnknownNames) {
    ClassRegistry registry;
    registry.registerClass(u"Greeting", [] { return std::make_shared<GreetingPlugin>(); });
    auto first = registry.create(u"Greeting");
    auto second = registry.create(u"Greeting");
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(registry.hasClass(u"Greeting"));
    EXPECT_FALSE(registry.hasClass(u"greeting"));  // names are exact
    EXPECT_EQ(registry.create(u"greeting"), nullptr);
    EXPECT_EQ(registry.create(common::String()), nullptr);

    registry.unregisterClass(u"Greeting");
    EXPECT_FALSE(registry.hasClass(u"Greeting"));
    EXPECT_EQ(registry.create(u"Greeting"), nullptr);
}

TEST(ClassRegistryTest, CapabilitiesAreTestedWithDynamicCast) {
    ClassRegistry registry;
    registry.registerClass(u"P", [] { return std::make_shared<GreetingPlugin>(); });
    auto answering = registry.create(u"P");
    ASSERT_NE(dynamic_cast<Greeter*>(answering.get()), nullptr);
    EXPECT_EQ(dynamic_cast<Greeter*>(answering.get())->greet(), 42);

    registry.registerClass(u"P", [] { return std::make_shared<SilentPlugin>(); });  // replaces
    auto silent = registry.create(u"P");
    ASSERT_NE(silent, nullptr);
    EXPECT_EQ(dynamic_cast<Greeter*>(silent.get()), nullptr);
}

TEST(ClassRegistryTest, StaticRegistrationReachesTheSharedRegistry) {
    EXPECT_TRUE(ClassRegistry::shared().hasClass(u"TestStaticPlugin"));
    const int before = gMadeAtStart.load();
    EXPECT_NE(ClassRegistry::shared().create(u"TestStaticPlugin"), nullptr);
    EXPECT_EQ(gMadeAtStart.load(), before + 1);
}

TEST(ClassRegistryTest, FactoryMayUseTheRegistryAndThreadsMayRegisterMeanwhile) {
    ClassRegistry registry;
    registry.registerClass(u"Inner", [] { return std::make_shared<GreetingPlugin>(); });
    registry.registerClass(u"Outer", [&registry] { return registry.create(u"Inner"); });
    std::vector<std::thread> threads;
    std::atomic<int> made{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) {
                const common::String name = common::String(u"T") + common::String::number(t * 1000 + i);
                registry.registerClass(name, [] { return std::make_shared<SilentPlugin>(); });
                if (registry.create(u"Outer")) ++made;
                registry.unregisterClass(name);
            }
        });
    }
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(made.load(), 800);
}

TEST(ClassRegistryTest, PluginFolderLoadsOnlyRealPluginLibraries) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("kav-plugins-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string log;
    common::Log::setSink([&](common::LogLevel, const std::string& line) { log += line + "\n"; });

    ClassRegistry registry;
    EXPECT_EQ(registry.loadPluginLibraries("relative/plugins"), 0u);
    EXPECT_NE(log.find("not an absolute path"), std::string::npos) << log;
    log.clear();
    EXPECT_EQ(registry.loadPluginLibraries((folder / "missing").string()), 0u);
    EXPECT_TRUE(log.empty()) << log;  // no plug-ins shipped is not a fault

    std::ofstream(folder / "garbage.so") << "not a library";
    std::ofstream(folder / "readme.txt") << "ignored";
    // A real shared library without the entry point is not a plug-in.
    const fs::path systemLibrary = "/lib/x86_64-linux-gnu/libz.so.1";
    if (fs::exists(systemLibrary)) fs::copy_file(systemLibrary, folder / "other.so");
    fs::create_symlink(folder / "garbage.so", folder / "link.so");

    EXPECT_EQ(registry.loadPluginLibraries(folder.string()), 0u);
    EXPECT_NE(log.find("plug-in library not loaded: " + (folder / "garbage.so").string()), std::string::npos) << log;
    if (fs::exists(systemLibrary)) {
        EXPECT_NE(log.find("not a plug-in library"), std::string::npos) << log;
    }
    EXPECT_EQ(log.find("link.so"), std::string::npos) << "links are skipped";
    EXPECT_EQ(log.find("readme"), std::string::npos);

    common::Log::setSink({});
    fs::remove_all(folder);
}
