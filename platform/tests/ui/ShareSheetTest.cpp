// The share sheet's choices without a window: the rows each kind of item gets, what choosing
// a row does, the mail address a text becomes, and the copy of a file to a chosen place.
#include "platform/ui/FakeShareSheet.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/ShareFileCopy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

using ShareKind = ShareItem::Kind;

std::vector<ShareAction> shareActionsOf(const std::vector<ShareRow>& rows) {
    std::vector<ShareAction> actions;
    for (const auto& row : rows) actions.push_back(row.action);
    return actions;
}

ShareSheetRequest shareRequestWith(std::vector<ShareItem> items, std::vector<common::String>* opened = nullptr) {
    ShareSheetRequest request;
    request.items = std::move(items);
    request.openAddress = [opened](const common::String& address) {
        if (opened) opened->push_back(address);
        return true;
    };
    return request;
}

TEST(ShareSheetRowsTest, EachKindOfItemGetsItsRows) {
    const std::filesystem::path clip = "/data/app/clip.m4a";
    struct Case {
        const char* name;
        std::vector<ShareItem> items;
        std::vector<ShareAction> rows;
    };
    const std::vector<Case> cases = {
        {"text", {{ShareKind::text, u"In the beginning", {}}}, {ShareAction::copyText, ShareAction::sendByEmail}},
        {"audio", {{ShareKind::audio, {}, clip}}, {ShareAction::saveAs, ShareAction::copyFile, ShareAction::open}},
        {"video", {{ShareKind::video, {}, "/data/app/v.mp4"}}, {ShareAction::saveAs, ShareAction::copyFile, ShareAction::open}},
        {"picture", {{ShareKind::image, {}, "/data/app/p.jpg"}}, {ShareAction::saveAs, ShareAction::copyFile, ShareAction::open}},
        {"empty text and file without a path offer nothing", {{ShareKind::text, u"", {}}, {ShareKind::audio, {}, {}}}, {}},
        {"no items", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(shareActionsOf(ShareSheet::rowsFor(shareRequestWith(c.items))), c.rows) << c.name;
    }
}

TEST(ShareSheetRowsTest, RowsCarryTheirItemAndTheRequestsLabels) {
    auto request = shareRequestWith({{ShareKind::text, u"one", {}}, {ShareKind::video, {}, "/data/app/v.mp4"}});
    request.labels.copy = u"Kopieren";
    const auto rows = ShareSheet::rowsFor(request);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], (ShareRow{ShareAction::copyText, 0, u"Kopieren"}));
    EXPECT_EQ(rows[1], (ShareRow{ShareAction::sendByEmail, 0, u"Send by Email"}));
    EXPECT_EQ(rows[2], (ShareRow{ShareAction::saveAs, 1, u"Save As\u2026"}));
    EXPECT_EQ(rows[3], (ShareRow{ShareAction::copyFile, 1, u"Kopieren"}));
    EXPECT_EQ(rows[4], (ShareRow{ShareAction::open, 1, u"Open"}));

    request.openAddress = nullptr;
    EXPECT_EQ(shareActionsOf(ShareSheet::rowsFor(request)).front(), ShareAction::copyText);
    EXPECT_EQ(ShareSheet::rowsFor(request).size(), 4u) << "no mail row without a way to open the address";
}

TEST(ShareSheetRowsTest, AClipWithItsLinkNamesEachRowOnce) {
    std::vector<common::String> labels;
    const auto request = shareRequestWith({{ShareKind::audio, {}, "/data/app/clip.mp3"},
                                           {ShareKind::text, u"https://links.example.org/?ref=JON.1.2", {}}});
    for (const auto& row : ShareSheet::rowsFor(request)) labels.push_back(row.label);
    EXPECT_EQ(labels, (std::vector<common::String>{u"Save As\u2026", u"Copy", u"Open", u"Copy Link", u"Send Link by Email"}));
    const auto rows = ShareSheet::rowsFor(request);
    EXPECT_EQ(rows[3], (ShareRow{ShareAction::copyText, 1, u"Copy Link"})) << "the link's row copies the link";

    // A link whose file was refused is an ordinary text again.
    const auto alone = ShareSheet::rowsFor(shareRequestWith({{ShareKind::audio, {}, {}}, {ShareKind::text, u"https://x.example/", {}}}));
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_EQ(alone[0].label, u"Copy");
    EXPECT_EQ(alone[1].label, u"Send by Email");
}

TEST(ShareSheetMailTest, TheBodyIsPercentEncoded) {
    struct Case {
        common::String body;
        const char* address;
    };
    const std::vector<Case> cases = {
        {u"", "mailto:?body="},
        {u"Gen 1:1", "mailto:?body=Gen%201%3A1"},
        {u"a&cc=x@evil.example", "mailto:?body=a%26cc%3Dx%40evil.example"},
        {u"50% off? #1 + more", "mailto:?body=50%25%20off%3F%20%231%20%2B%20more"},
        {u"unreserved-._~", "mailto:?body=unreserved-._~"},
        {u"line\nnext\r\nlast\r", "mailto:?body=line%0D%0Anext%0D%0Alast%0D%0A"},
        {u"caf\u00e9", "mailto:?body=caf%C3%A9"},
        {u"\U0001F600", "mailto:?body=%F0%9F%98%80"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShareSheet::mailtoAddress(c.body).toUtf8(), c.address) << c.body.toUtf8();
    }
}

class ShareSheetChooseTest : public ::testing::Test {
protected:
    void SetUp() override { setGeneralPasteboard(&pasteboard); }
    void TearDown() override { setGeneralPasteboard(nullptr); }

    MemoryPasteboard pasteboard;
    FakeShareSheet sheet;
    std::vector<common::String> opened;
};

TEST_F(ShareSheetChooseTest, TextIsCopiedWithAConfirmationOrSentByMail) {
    auto request = shareRequestWith({{ShareKind::text, u"Love is patient", {}}}, &opened);
    const auto rows = ShareSheet::rowsFor(request);
    ASSERT_TRUE(sheet.choose(request, rows[0]));
    EXPECT_EQ(pasteboard.string(), u"Love is patient");
    EXPECT_EQ(sheet.confirmations, std::vector<common::String>{u"Text copied"});

    ASSERT_TRUE(sheet.choose(request, rows[1]));
    EXPECT_EQ(opened, std::vector<common::String>{u"mailto:?body=Love%20is%20patient"});
    EXPECT_TRUE(sheet.errors.empty());
}

TEST_F(ShareSheetChooseTest, AMailProgramThatDoesNotOpenIsShown) {
    auto request = shareRequestWith({{ShareKind::text, u"x", {}}});
    request.openAddress = [](const common::String&) { return false; };
    EXPECT_FALSE(sheet.choose(request, {ShareAction::sendByEmail, 0, u""}));
    EXPECT_EQ(sheet.errors, std::vector<common::String>{request.labels.mailFailed});
}

TEST_F(ShareSheetChooseTest, FilesAreCopiedAsAFileListSavedAndOpened) {
    const std::filesystem::path clip = "/data/app/clip.m4a";
    auto request = shareRequestWith({{ShareKind::audio, {}, clip}});
    pasteboard.setString(u"earlier");
    ASSERT_TRUE(sheet.choose(request, {ShareAction::copyFile, 0, u""}));
    EXPECT_EQ(pasteboard.files(), std::vector<std::filesystem::path>{clip});
    EXPECT_TRUE(pasteboard.string().isNull()) << "the file list replaces the text";
    EXPECT_EQ(sheet.confirmations, std::vector<common::String>{u"Copied"});

    ASSERT_TRUE(sheet.choose(request, {ShareAction::saveAs, 0, u""}));
    EXPECT_EQ(sheet.saved, std::vector<std::filesystem::path>{clip});

    sheet.opens = false;
    EXPECT_FALSE(sheet.choose(request, {ShareAction::open, 0, u""}));
    EXPECT_EQ(sheet.opened, std::vector<std::filesystem::path>{clip});
    EXPECT_EQ(sheet.errors, std::vector<common::String>{request.labels.openFailed});
}

TEST_F(ShareSheetChooseTest, RowsThatDoNotFitTheirItemDoNothing) {
    auto request = shareRequestWith({{ShareKind::text, u"text", {}}, {ShareKind::video, {}, "/data/app/v.mp4"}}, &opened);
    EXPECT_FALSE(sheet.choose(request, {ShareAction::copyFile, 0, u""}));
    EXPECT_FALSE(sheet.choose(request, {ShareAction::open, 0, u""}));
    EXPECT_FALSE(sheet.choose(request, {ShareAction::copyText, 1, u""}));
    EXPECT_FALSE(sheet.choose(request, {ShareAction::sendByEmail, 1, u""}));
    EXPECT_FALSE(sheet.choose(request, {ShareAction::copyText, 2, u""}));
    EXPECT_EQ(pasteboard.writes(), 0);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(sheet.opened.empty());
}

class ShareFileCopyTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/kav-share-copy-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
        source = folder / "clip.m4a";
        std::ofstream(source, std::ios::binary) << std::string(200000, 'a') << "end";
    }
    void TearDown() override {
        chmod(folder.c_str(), 0700);
        std::filesystem::remove_all(folder);
    }
    static std::string contents(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::size_t entries() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    std::filesystem::path folder;
    std::filesystem::path source;
};

TEST_F(ShareFileCopyTest, TheWholeFileReplacesTheDestination) {
    const auto destination = folder / "saved.m4a";
    std::ofstream(destination) << "older";
    std::string error;
    ASSERT_TRUE(ShareFileCopy::copy(source, destination, error)) << error;
    EXPECT_EQ(contents(destination), contents(source));
    EXPECT_EQ(entries(), 2u) << "no temporary file stays";
}

TEST_F(ShareFileCopyTest, AFailedCopyLeavesTheDestinationAndNoTemporaryFile) {
    const auto destination = folder / "saved.m4a";
    std::ofstream(destination) << "older";
    std::string error;
    EXPECT_FALSE(ShareFileCopy::copy(folder / "missing.m4a", destination, error));
    EXPECT_NE(error.find("missing.m4a"), std::string::npos) << error;
    EXPECT_FALSE(ShareFileCopy::copy(folder, destination, error)) << "a folder is not copied";

    const auto locked = folder / "locked";
    std::filesystem::create_directory(locked);
    chmod(locked.c_str(), 0500);
    if (access((locked / ".").c_str(), W_OK) != 0) {
        EXPECT_FALSE(ShareFileCopy::copy(source, locked / "saved.m4a", error));
        EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
    }
    chmod(locked.c_str(), 0700);
    EXPECT_EQ(contents(destination), "older");
    EXPECT_EQ(entries(), 3u);
    EXPECT_TRUE(std::filesystem::is_empty(locked));
}

}  // namespace
}  // namespace platform
