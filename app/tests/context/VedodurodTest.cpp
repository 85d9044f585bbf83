/*
 * Checks the app context over the small library that the shared fixture prepares: collection
 * lookup, the assets path, the onboarding configuration and the bar colours. Tests that need files
 * write them to a temporary folder and call contextOver, which wires a file manager and a factory
 * to that folder and builds a second context. Both contexts work on the same library object, so
 * the tests change settings there and read parsed results back from it.
 */
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "../support/ScreensFixture.h"
#include "common/lang/Log.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using screenstest::ScreensFixture;

namespace {

// The two empty screen elements give the count of 2 that the parsing test expects; a screen needs
// no attributes to be counted.
constexpr const char* kOnboardingXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?><onboarding-config><onboarding-screens>"
    "<onboarding-screen/><onboarding-screen/></onboarding-screens></onboarding-config>";

class AssetsFolder {
public:
    AssetsFolder() {
        // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and its
        // result points into that buffer; assigning to path copies the text before pattern goes
        // away.
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-assets-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~AssetsFolder() {
        std::error_code ignored;
        // The overload with an error code reports a failed removal there instead of throwing,
        // since an exception leaving a destructor would end the program.
        std::filesystem::remove_all(path, ignored);
    }
    // The temporary stream is closed at the end of the statement, so the text is in the file when
    // write returns.
    void write(const std::string& name, const std::string& text) const { std::ofstream(path / name) << text; }
    std::filesystem::path path;
};

}  // namespace

class VedodurodTest : public ScreensFixture {
protected:
    /// A context whose factory reads the folder's files as plain text.
    std::shared_ptr<app::Vedodurod> contextOver(const AssetsFolder& folder) {
        auto fileManager = std::make_shared<ios::FileManagerIOS>();
        auto factory = std::make_shared<ios::RizezivorFactoryIOS>();
        common::String assets = common::String::fromUtf8(folder.path.string());
        fileManager->setAssetsPath(assets);
        fileManager->setAppDefinition(library);
        factory->setFileManager(fileManager);
        factory->setLibrary(library);
        factory->setAssetsPath(assets);
        // The tests write plain text, so the library must not announce compressed data; the flag
        // has to be set before anything is loaded.
        library->setDataCompressed(false);
        return app::Vedodurod::create(library, fileManager, factory);
    }
};

TEST_F(VedodurodTest, BookManagerKeepsTheRegisteredCollections) {
    auto& books = context->getBookManager();
    ASSERT_EQ(books.getBookCollections().size(), 2u);
    EXPECT_EQ(books.getFirstBookCollection()->getBCId(), common::String(u"C01"));
    EXPECT_EQ(books.getCurrentBookCollection()->getBCId(), common::String(u"C01")) << "no current id: the first";
    books.setCurrentBookCollection_bcId(u"c02");
    EXPECT_EQ(books.getCurrentBookCollection()->getBCId(), common::String(u"C02")) << "ids compared ignoring case";
    EXPECT_EQ(books.getBookCollectionById_id(u"C02")->getLibBookCollection(), second);
    EXPECT_EQ(books.getBookCollectionById_id(u"C03"), nullptr);
}

TEST_F(VedodurodTest, BaseAssetsPath) {
    // The dot segment and the trailing slash must both go: /data/pub/./assets/ becomes
    // /data/pub/assets.
    app::runtimeAssetsUrl() = std::filesystem::path("/data/pub/./assets/");
    EXPECT_EQ(app::Vedodurod::getBaseAssetsPath(), common::String(u"/data/pub/assets"));
    // Clearing the override makes the path fall back to the assets folder inside the bundle.
    app::runtimeAssetsUrl().reset();
    auto expected = (app::Vedodurod::bundleResourcePath() / "assets").string();
    EXPECT_EQ(app::Vedodurod::getBaseAssetsPath(), common::String::fromUtf8(expected));
}

TEST_F(VedodurodTest, OnboardingConfigIsParsedIntoTheLibrary) {
    AssetsFolder folder;
    folder.write("OnboardingConfig.xml", kOnboardingXml);
    folder.write("other.txt", "x");
    auto withFactory = contextOver(folder);
    ASSERT_FALSE(library->hasOnboardingScreen());
    withFactory->loadOnboardingConfig(common::String::fromUtf8(folder.path.string()));
    EXPECT_EQ(library->getOnboardingScreens().size(), 2);
}

TEST_F(VedodurodTest, OnboardingConfigMissingOrUnlistable) {
    AssetsFolder folder;
    folder.write("Config.xml", "<app-definition/>");
    auto withFactory = contextOver(folder);
    withFactory->loadOnboardingConfig(common::String::fromUtf8(folder.path.string()));
    EXPECT_FALSE(library->hasOnboardingScreen()) << "no onboarding file: nothing changes";

    std::vector<std::string> lines;
    common::Log::setSink([&lines](common::LogLevel, const std::string& line) { lines.push_back(line); });
    withFactory->loadOnboardingConfig(common::String::fromUtf8((folder.path / "missing").string()));
    // The sink holds a reference to the local vector, so it is removed before the assertions,
    // which may leave the test early.
    common::Log::setSink({});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Error on load of assets: "), std::string::npos) << lines[0];
    EXPECT_FALSE(library->hasOnboardingScreen());
}

TEST_F(VedodurodTest, BarColours) {
    EXPECT_EQ(context->getNavBarTintColor(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(context->getBarBackgroundColor(), (platform::Color{0, 0, 1, 1}));
    EXPECT_EQ(context->getSelectorTabColor(nullptr), (platform::Color{0, 1, 0, 1}));
    // A blank value and an empty declaration list both count as no colour, but the fallback
    // depends on the getter: white for the tint, black for the bar background and the tabs.
    library->getConfig().getStyles().getStyle(u"ui.bar.action")->setDeclarations(u"color:  ");
    library->getConfig().getStyles().getStyle(u"ui.selector.tabs")->setDeclarations(u"");
    EXPECT_EQ(context->getNavBarTintColor(), platform::Color::white()) << "blank: white";
    EXPECT_EQ(context->getBarBackgroundColor(), platform::Color::black()) << "blank: black";
    EXPECT_EQ(context->getSelectorTabColor(nullptr), platform::Color::black());
    EXPECT_EQ(context->getBackButtonImage(), nullptr) << "no picture resources";
}
