/*
 * Turns the code of a tapped contents link into a PopupHandlerResult. contentsLinkUrl branches on
 * the two-character prefix; an I- code with a screen goes on to decideContentsItem, which looks
 * the item up and answers by its item type and link type. The result describes what to open, but
 * an item with a target layout also changes the library's configuration and current collections
 * before the result is returned. A code that fits no branch ends as the type unknown with empty
 * text.
 */
#include "ios/PopupHandler.h"

#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/PopupLinkType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/ContentsItem.h"
#include "rizezivor/contents/ContentsScreen.h"
#include "rizezivor/library/Reference.h"

namespace ios {

using common::String;
using rizezivor::LinkLocation;
using rizezivor::LinkType;
using Type = PopupLinkType;

namespace {

PopupHandlerResult unknown() { return PopupHandlerResult(String(u""), Type::UNKNOWN.getText()); }

/// The result of an item that opens a place of the app; FEED and NONE open none.
PopupHandlerResult otherPlace(const LinkLocation& location, const String& target) {
    // Only these four places carry the target along; for the others the item's target is dropped
    // and the text is "".
    const bool usesTarget = location == LinkLocation::DOCUMENT || location == LinkLocation::IMAGE ||
                            location == LinkLocation::RADIO || location == LinkLocation::WEBSITE;
    if (location == LinkLocation::FEED || location == LinkLocation::NONE) return unknown();
    const String html = usesTarget && !target.isNull() ? target : String(u"");
    return PopupHandlerResult(html, Type::OTHER.getText(), location.getText());
}

}  // namespace

PopupHandlerResult PopupHandler::contentsLinkUrl(const String& address,
                                                 const std::shared_ptr<rizezivor::ContentsScreen>& screen) {
    const String code = getCode(address);
    // Without a screen an I- code falls through the other prefixes and ends as unknown.
    if (screen && code.startsWith(u"I-")) return decideContentsItem(code, *screen);
    if (code.startsWith(u"A-")) {
        const String name = restAfter(code, u"A-");
        // The name goes to the audio player, which joins it to a folder.
        if (!name.isEmpty() && !isPlainFileName(name)) {
            KAV_LOG_WARNING(u"audio file name refused: " + name);
            // A refused name keeps the audioclip type, so the caller sees the same result as for a
            // code with no name.
            return PopupHandlerResult(String(u""), Type::AUDIOCLIP.getText());
        }
        return PopupHandlerResult(name, Type::AUDIOCLIP.getText());
    }
    if (code.startsWith(u"S-")) return PopupHandlerResult(restAfter(code, u"S-"), Type::SHARE.getText());
    // Whatever follows E- is dropped.
    if (code.startsWith(u"E-")) return PopupHandlerResult(String(u""), Type::EDIT.getText());
    return unknown();
}

PopupHandlerResult PopupHandler::decideContentsItem(const String& code, const rizezivor::ContentsScreen& screen) {
    // Every digit of the rest counts ("I-1x2" is 12); 0 when none or too large.
    const std::int32_t index = common::StringUtils::getIntFromString(code.substring(2));
    auto& config = mLibrary->getConfig();
    const String language = config.getTranslationMappings().getLanguage();
    auto item = screen.getItemFromIndex(index, language);
    if (!item) return unknown();
    // Tested before the link type, so such an item gives this answer whatever link it carries.
    if (item->getItemType().isVerseOfTheDay()) {
        return PopupHandlerResult(String(u""), Type::VERSE_OF_DAY.getText(), Type::VERSE_OF_DAY.getText());
    }
    const String target = item->getLinkTarget().isNull() ? String(u"") : item->getLinkTarget();
    const LinkType& linkType = item->getLinkType();
    if (linkType == LinkType::LINK_TO_SCREEN) return PopupHandlerResult(target, Type::SCREEN.getText());
    if (linkType == LinkType::LINK_TO_OTHER) return otherPlace(item->getLinkLocation(), target);
    if (!(linkType == LinkType::LINK_TO_REFERENCE)) return unknown();
    std::optional<rizezivor::LayoutMode> mode;
    if (item->hasTargetLayout()) {
        // The screens act on the result with the new layout already in place.
        const auto& layout = *item->getTargetLayout();
        mode = layout.getLayoutMode();
        // config refers to the library's own configuration, so the new mode outlasts this call.
        config.setLayoutMode(*mode);
        mLibrary->updateCurrentBookCollectionsFromLayoutConfig(layout);
    }
    // mode is empty when the item has no target layout, so hasLayoutMode() tells the receiver
    // whether the layout was changed here.
    return PopupHandlerResult(mode, std::make_shared<rizezivor::Reference>(target), Type::REFERENCE.getText());
}

}  // namespace ios
