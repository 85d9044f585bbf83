// A page's share request as the share sheet gets it: texts as they are, files only when they
// are regular files inside the app's own folders, whatever the address says.
#include "sharing/ShareSheetBridge.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "platform/ui/FakeShareSheet.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace app {
namespace {

/// Records the addresses it is asked to open.
class RecordingShareOpener : public ExternalOpener {
public:
    std::vector<common::String> launched;

protected:
    bool launch(const common::String& address) override {
        launched.push_back(address);
        return true;
    }
};

class ShareSheetBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kav-share-bridge-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        base = pattern;
        own = base / "app";
        std::filesystem::create_directories(own / "Video");
        std::filesystem::create_directories(base / "app-other");
        clip = own / "Video" / "clip.mp4";
        std::ofstream(clip) << "video";
        std::ofstream(base / "app-other" / "x.mp4") << "other";
        std::ofstream(base / "outside.mp4") << "outside";
        std::filesystem::create_symlink(base / "outside.mp4", own / "link.mp4");
        ExternalOpener::setShared(&opener);
    }
    void TearDown() override {
        ExternalOpener::setShared(nullptr);
        std::filesystem::remove_all(base);
    }

    std::filesystem::path base, own, clip;
    RecordingShareOpener opener;
};

TEST_F(ShareSheetBridgeTest, OnlyRegularFilesInsideTheAppsFoldersAreTaken) {
    const std::vector<std::filesystem::path> folders{own};
    const std::string clipUri = "file://" + clip.string();
    struct Case {
        std::string address;
        bool taken;
    };
    const std::vector<Case> cases = {
        {clip.string(), true},
        {clipUri, true},
        {"file://localhost" + clip.string(), true},
        {"file://" + (own / "Video" / "clip%2Emp4").string(), true},
        {(own / "Video" / ".." / "Video" / "clip.mp4").string(), true},
        {(own / ".." / "outside.mp4").string(), false},
        {(own / "link.mp4").string(), false},
        {(base / "app-other" / "x.mp4").string(), false},
        {(own / "Video").string(), false},
        {(own / "Video" / "missing.mp4").string(), false},
        {"file://evil.example" + clip.string(), false},
        {"http://example.com/clip.mp4", false},
        {"Video/clip.mp4", false},
        {"", false},
    };
    for (const auto& c : cases) {
        const auto file = ShareSheetBridge::localFile(common::String::fromUtf8(c.address), folders);
        EXPECT_EQ(file.has_value(), c.taken) << c.address;
        if (file && c.taken) { EXPECT_EQ(*file, std::filesystem::canonical(clip)) << c.address; }
    }
    EXPECT_FALSE(ShareSheetBridge::localFile(common::String::fromUtf8(clip.string()), {}));
}

TEST_F(ShareSheetBridgeTest, RequestsKeepTheirKindAndLeaveRefusedFilesOut) {
    ShareRequest video;
    video.action = MediaShareTypes::video;
    video.items = {common::String::fromUtf8(clip.string()), common::String::fromUtf8((base / "outside.mp4").string())};
    auto sheet = ShareSheetBridge::requestFor(video, {own});
    ASSERT_EQ(sheet.items.size(), 1u);
    EXPECT_EQ(sheet.items[0].kind, platform::ShareItem::Kind::video);
    EXPECT_EQ(sheet.items[0].file, std::filesystem::canonical(clip));

    // The reference's link after the clip is a text beside it; before a file, or any other
    // text after one, nothing.
    ShareRequest linked;
    linked.action = MediaShareTypes::audio;
    linked.items = {u"https://links.example.org/?ref=JON.1.2", common::String::fromUtf8(clip.string()),
                    u"https://links.example.org/?ref=JON.1.2", u"javascript:alert(1)", u"file:///etc/passwd"};
    sheet = ShareSheetBridge::requestFor(linked, {own});
    ASSERT_EQ(sheet.items.size(), 2u);
    EXPECT_EQ(sheet.items[0].kind, platform::ShareItem::Kind::audio);
    EXPECT_EQ(sheet.items[1].kind, platform::ShareItem::Kind::text);
    EXPECT_EQ(sheet.items[1].text, u"https://links.example.org/?ref=JON.1.2");

    ShareRequest picture;
    picture.action = MediaShareTypes::singleImageVideo;
    picture.items = {common::String::fromUtf8(clip.string())};
    EXPECT_EQ(ShareSheetBridge::requestFor(picture, {own}).items.at(0).kind, platform::ShareItem::Kind::image);

    ShareRequest text;
    text.items = {u"Jesus wept"};
    sheet = ShareSheetBridge::requestFor(text, {own});
    ASSERT_EQ(sheet.items.size(), 1u);
    EXPECT_EQ(sheet.items[0].text, u"Jesus wept");
    // The mail row goes through the app's one opener.
    platform::FakeShareSheet fake;
    ASSERT_TRUE(fake.choose(sheet, {platform::ShareAction::sendByEmail, 0, u""}));
    EXPECT_EQ(opener.launched, std::vector<common::String>{u"mailto:?body=Jesus%20wept"});
}

}  // namespace
}  // namespace app
