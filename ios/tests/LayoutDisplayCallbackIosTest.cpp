// The layout chooser's file-exists callback answers from the publication's assets folder.

#include "common/tests/io/IoTestSupport.h"
#include "ios/FileManagerIOS.h"
#include "ios/LayoutDisplayCallbackIos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

using common::String;

class LayoutDisplayCallbackIosTest : public common::testing::TempFolderTest {};

TEST_F(LayoutDisplayCallbackIosTest, AnswersWhetherTheAssetExists) {
    std::filesystem::create_directories(mFolder / "assets" / "images");
    writeBytes(path("assets/images/single.png"), "png");
    // This file lies beside the assets folder, so "../outside.png" leads to a file that does
    // exist; the expected false comes from its place, not from its absence.
    writeBytes(path("outside.png"), "png");
    auto manager = std::make_shared<ios::FileManagerIOS>();
    manager->setAssetsPath(String::fromUtf8(path("assets")));
    ios::LayoutDisplayCallbackIos callback(manager);

    struct Case {
        const char16_t* name;
        bool exists;
    };
    for (const Case& c : {Case{u"images/single.png", true}, Case{u"images/two.png", false},
                          Case{u"../outside.png", false}}) {
        SCOPED_TRACE(String(c.name).toUtf8());
        EXPECT_EQ(callback.fileExists(c.name), c.exists);
        // The table gives the right answer, and this line ties the callback to the manager's own
        // answer for the same name.
        EXPECT_EQ(callback.fileExists(c.name), manager->fileExistsInAssets(c.name));
    }
    // The manager is shared: a later assets folder is the one asked.
    manager->setAssetsPath(String::fromUtf8(path("elsewhere")));
    // The new folder is not created here, so the image found a moment ago now counts as missing.
    EXPECT_FALSE(callback.fileExists(u"images/single.png"));
}

} // namespace
