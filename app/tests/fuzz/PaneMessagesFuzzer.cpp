// Feeds arbitrary bytes, read as UTF-8, to a web pane's script-message handlers (as a body of
// each of the nine names and of its scroll report), to the link-code decoding and navigation
// rule of a pane, to the reading of web addresses, as the page's answer to the selection script
// of text over a picture, to the link codes of the compare and verse-by-verse pages (passage
// card addresses, "I-n") and to the "localfile" addresses of downloaded videos. None may fail;
// whatever reaches the pane is typed and in range; only the load the app started, fragments and
// video players are ever allowed; an address names a file of the video folder or none.
#include "WebServer/LocalFileSchemeHandler.h"
#include "webpanes/CompareVersionsViewController.h"
#include "screenkit/NavigationGuard.h"
#include "webpanes/PaneMessageBridge.h"
#include "webpanes/PaneMessageReceiver.h"
#include "webpanes/VerseByVerseViewController.h"
#include "webpanes/WebPaneViewController.h"
#include "screenkit/WholeDecimal.h"
#include "platform/web/WebAddress.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

void requireId(const String& id) {
    require(!id.isEmpty() && id.length() <= app::PaneMessageBridge::kMaxIdLength);
    for (char16_t c : id) require(c >= 0x20 && c != 0x7f && c != 0x2028 && c != 0x2029);
}

class CheckingReceiver : public app::PaneMessageReceiver {
public:
    void addVersePosition(const String& id, std::int32_t) override { requireId(id); }
    void addSectionHeadingPosition(const String& id, std::int32_t) override { requireId(id); }
    void finishedUpdatingVersePositions() override {}
    void returnElementBottom(std::int32_t) override {}
    void addSelectedText(const String& id) override { requireId(id); }
    void removeSelectedText(const String& id) override { requireId(id); }
    void verseActionsAsked(const String& id) override { requireId(id); }
    void linkKeyed(const app::KeyedLink& link) override {
        requireId(link.code);
        for (double number : {link.box.x, link.box.y, link.box.width, link.box.height}) {
            require(std::isfinite(number) && std::fabs(number) < 2147483649.0);
        }
        require(link.box.width >= 0 && link.box.height >= 0);
    }
    void homeButtonPressed() override {}
    void setOrientation(bool, bool) override {}
};

void scrollReport(const String& body) {
    const auto report = app::PaneMessageBridge::readScrollReport(body);
    if (!report) return;
    for (double number : {report->metrics.offsetY, report->metrics.contentHeight, report->metrics.viewportHeight}) {
        require(std::isfinite(number) && std::fabs(number) < 2147483649.0);
    }
}

void navigation(const String& address, std::uint8_t selector) {
    app::NavigationGuard guard;
    if (selector & 0x10) guard.expectLoad(address);
    platform::NavigationRequest request;
    request.url = address;
    request.mainFrame = (selector & 0x20) == 0;
    request.type = static_cast<platform::NavigationType>(selector % 6);
    const auto verdict = guard.classify(request, String(u"http://127.0.0.1:8123/"));
    const bool allowed = app::NavigationGuard::decisionFor(verdict) == platform::NavigationDecision::Allow;
    if (allowed && verdict != app::NavigationGuard::Verdict::OwnLoad && verdict != app::NavigationGuard::Verdict::SameDocument) {
        require(verdict == app::NavigationGuard::Verdict::VideoFrame && address.startsWith(u"https://"));
    }
    require(!request.mainFrame ? !allowed : true);
    require(!app::NavigationGuard::linkCode(address).contains(u'/'));
}

void addresses(const String& address) {
    const auto origin = platform::webOriginOf(address);
    if (!origin) {
        require(!platform::isLoadableWebAddress(address));
        return;
    }
    require(!origin->host.empty() && origin->port >= 0 && origin->port <= 65535);
    require(origin->scheme == "http" || origin->scheme == "https");
    require(platform::isSameWebOrigin(address, address));
}

void sidePageCodes(const String& address) {
    // A card's pieces are decoded text (no encoded bytes left half-read) and its chapter a
    // non-negative 32-bit number.
    if (auto card = app::CompareVersionsViewController::parseCardAddress(address)) {
        require(!card->collectionId.isNull() && !card->bookId.isNull() && !card->verses.isNull());
        require(card->chapter >= 0);
        require(address.substring(0, 14).equalsIgnoreCase(u"compare-verse:"));
    }
    if (auto entry = app::VerseByVerseViewController::entryOfLinkCode(address)) {
        require(*entry >= 0 && *entry <= 2 && address.startsWith(u"I-"));
    }
    if (auto number = app::wholeDecimal32(address)) require(*number >= 0);
}

/// A video folder with one download and a file beside it that no address may reach.
const std::filesystem::path& fuzzVideoFolder() {
    static const std::filesystem::path folder = [] {
        const auto root = std::filesystem::temp_directory_path() / "kav-fuzz-localfile";
        std::filesystem::create_directories(root / "Video");
        std::ofstream(root / "Video" / "C01_a.mp4") << "video";
        std::ofstream(root / "secret.mp4") << "secret";
        return std::filesystem::canonical(root / "Video");
    }();
    return folder;
}

void localFiles(const String& text) {
    for (const String& address : {text, app::LocalFileSchemeHandler::Scheme + u"://" + text}) {
        const auto file = app::LocalFileSchemeHandler::resolve(address, fuzzVideoFolder());
        require(!file || (file->parent_path() == fuzzVideoFolder() && std::filesystem::is_regular_file(*file)));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const String text = String::fromUtf8(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    static CheckingReceiver receiver;
    app::PaneMessageBridge bridge(receiver);
    const auto& names = app::PaneMessageBridge::handlerNames();
    require(bridge.receive(names[selector % names.size()], text));
    // A text body of receiveMessage: the input as the page's JSON object text.
    std::string quoted = "\"";
    for (char c : std::string(reinterpret_cast<const char*>(data + 1), size - 1)) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) quoted += c;
    }
    bridge.receive(app::PaneMessageBridge::RECEIVE_MESSAGE, String::fromUtf8(quoted + "\""));
    require(app::PaneMessageBridge::capped(text).size() <= app::PaneMessageBridge::kMaxLoggedLength + 3);
    scrollReport(text);
    navigation(text, selector);
    addresses(text);
    platform::ScriptResult answer;
    answer.json = text;
    const auto selection = app::WebPaneViewController::selectionTextOfResult(answer);
    require(!selection || static_cast<std::size_t>(selection->length()) <= app::PaneMessageBridge::kMaxBodyLength);
    sidePageCodes(text);
    localFiles(text);
    return 0;
}
