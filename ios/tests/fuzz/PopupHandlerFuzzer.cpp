// Decides arbitrary bytes, read as UTF-8, as a navigation address of a chapter page and of a
// contents page, over a small library with notes, references, glossaries, pictures, videos
// and a contents screen. None may fail; every answer uses the link-type vocabulary; a file
// name handed to the audio player is a plain name; page-function arguments stay data.
#include "ios/PopupLinkType.h"
#include "ios/tests/popup/PopupFixture.h"
#include "rizezivor/contents/ContentsItem.h"
#include "rizezivor/contents/ContentsItems.h"
#include "rizezivor/contents/ContentsScreen.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

struct Setting {
    popuptest::PopupFixture fixture;
    std::shared_ptr<rizezivor::ContentsScreen> screen = std::make_shared<rizezivor::ContentsScreen>(u"1");

    Setting() {
        fixture.addVideo(String(), u"https://cdn.example.org/a.mp4");
        fixture.addVideo(String(), u"https://www.youtube.com/watch?v=abcdefghijk");
        fixture.addVideo(u"local.mp4", String());
        fixture.addVideo(String(), u"javascript:alert(1)");
        auto item = std::make_shared<rizezivor::ContentsItem>(u"a");
        item->setLinkType(rizezivor::LinkType::LINK_TO_SCREEN);
        item->setLinkTarget(u"2");
        screen->getItems().add(item);
        auto other = std::make_shared<rizezivor::ContentsItem>(u"b");
        other->setLinkLocation(rizezivor::LinkLocation::WEBSITE);
        other->setLinkTarget(u"https://example.org/");
        screen->getItems().add(other);
    }
};

void check(const ios::PopupHandlerResult& result, bool contents) {
    const String& type = result.getAnnotationType();
    require(!type.isNull() && !result.getHtml().isNull());
    require(type.isEmpty() ? !contents : ios::PopupLinkType::fromString(type).has_value());
    if (type == ios::PopupLinkType::AUDIOCLIP.getText()) {
        require(result.getHtml().isEmpty() || ios::PopupHandler::isPlainFileName(result.getHtml()));
    }
    if (result.hasScriptCall()) {
        const String& json = result.getScriptCall()->jsonArguments;
        require(json.indexOf(u"</") < 0 && json.indexOf(u'\u2028') < 0 && json.indexOf(u'\u2029') < 0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Setting setting;
    const String address = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    rizezivor::Links popupLinks;
    auto& fixture = setting.fixture;
    check(fixture.handler->shouldOverrideUrlLoading(address, fixture.pageLinks, popupLinks, size % 2 == 0), false);
    check(fixture.handler->contentsLinkUrl(address, setting.screen), true);
    check(fixture.handler->contentsLinkUrl(address, nullptr), true);
    // Codes written inside a popup are decided with the popup's links as page links.
    rizezivor::Links nested;
    check(fixture.handler->shouldOverrideUrlLoading(address, popupLinks, nested, true), false);
    (void)ios::PopupHandler::getIndex(address);
    return 0;
}
