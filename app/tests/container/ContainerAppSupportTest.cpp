#include "container/ContainerAppSupport.h"
#include "context/Vedodurod.h"

#include "ZipBuilder.h"
#include "../support/TempDataHome.h"

#include "common/appdef/About.h"
#include "rizezivor/config/Config.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/ManualMainQueue.h"

#include <gtest/gtest.h>

namespace {

std::string definition(const std::string& features) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<app-definition type=\"QELMO\">\n"
           "<compression enabled=\"false\"/>\n<features type=\"main\">" +
           features + "</features>\n</app-definition>\n";
}

/// The shared support object lives for the whole process and makes its container context at
/// most once, so the container road is one test that walks it in order.
class ContainerAppSupportFixture : public ::testing::Test {
protected:
    void SetUp() override {
        platform::setMainQueue(&queue);
        savedResources = app::Vedodurod::bundleResourcePath();
        app::Vedodurod::bundleResourcePath() = home.path / "bundle";
        app::Vedodurod::setSharedInstance(nullptr);
    }
    void TearDown() override {
        auto& support = app::ContainerAppSupport::sharedInstance();
        support.setContainerApp(false);
        app::Vedodurod::setSharedInstance(nullptr);
        app::Vedodurod::bundleResourcePath() = savedResources;
        platform::setMainQueue(nullptr);
    }

    platform::ManualMainQueue queue;
    TempDataHome home;
    std::filesystem::path savedResources;
};

TEST_F(ContainerAppSupportFixture, OrdinaryAndContainerRoads) {
    auto& support = app::ContainerAppSupport::sharedInstance();
    if (support.getContainerAppRizezivor()) {
        GTEST_SKIP() << "the container context is made once per process and an earlier run made it";
    }
    writeFile(home.path / "bundle" / "assets" / "Config.xml",
              definition("<feature name=\"text-on-image\" value=\"true\"/>"));
    writeFile(home.path / "publication" / "Config.xml", definition(""));
    auto publication = app::Vedodurod::init_basePath(common::String::fromUtf8((home.path / "publication").string()));
    publication->getLibrary()->getAbout().setText(u"Publication.");
    app::Vedodurod::setSharedInstance(publication);

    // An ordinary app answers from the current publication and needs no container context.
    support.checkForContainerApp(platform::Value(u""));
    EXPECT_FALSE(support.needToParseAssets());
    EXPECT_TRUE(support.containerAppTextOnImageAllowed());
    EXPECT_FALSE(support.optOutPrefSet());
    EXPECT_EQ(support.getRizezivorInstance(), publication);
    EXPECT_TRUE(support.isUsingFirebaseDatabase());
    EXPECT_EQ(support.getFirebaseConfig(), &publication->getConfig().getFirebaseConfig());
    EXPECT_EQ(support.getDeepLinking(), &publication->getConfig().getDeepLinking());
    EXPECT_EQ(support.getAnalytics(), &publication->getConfig().getAnalytics());
    EXPECT_EQ(support.getAboutText(), common::String(u"Publication."));
    EXPECT_EQ(support.getOkString(), common::String(u""));
    EXPECT_FALSE(support.getOkString().isNull());

    // A container app makes its own context once, from the bundle's assets folder.
    support.checkForContainerApp(platform::Value(u"https://example.org/list.html"));
    ASSERT_TRUE(support.isContainerApp());
    EXPECT_TRUE(support.needToParseAssets());
    EXPECT_FALSE(support.containerAppTextOnImageAllowed());  // no container context yet
    EXPECT_EQ(support.getFirebaseConfig(), nullptr);
    support.parseContainerAssets();
    EXPECT_FALSE(support.needToParseAssets());
    const auto container = support.getContainerAppRizezivor();
    ASSERT_NE(container, nullptr);
    EXPECT_NE(container, publication);
    EXPECT_NE(app::Vedodurod::sharedInstance(), container);  // never made the shared one
    EXPECT_FALSE(container->libraryLoaded);
    EXPECT_EQ(support.getRizezivorInstance(), container);
    EXPECT_TRUE(support.containerAppTextOnImageAllowed());
    // Online settings come from the container's own definition, whatever was downloaded.
    EXPECT_EQ(support.getFirebaseConfig(), &container->getConfig().getFirebaseConfig());
    EXPECT_EQ(support.getDeepLinking(), &container->getConfig().getDeepLinking());
    EXPECT_EQ(support.getAnalytics(), &container->getConfig().getAnalytics());
    EXPECT_FALSE(support.isUsingFirebaseDatabase());
    EXPECT_FALSE(support.optOutPrefSet());  // the container offers no share-usage-data setting

    // The about text is the container's followed directly by the publication's.
    container->getLibrary()->getAbout().setText(u"Container. ");
    EXPECT_EQ(support.getAboutText(), common::String(u"Container. Publication."));

    // Later appearances of the start-up screen do not make another context.
    support.parseContainerAssets();
    EXPECT_EQ(support.getContainerAppRizezivor(), container);
}

}  // namespace
