/*
 * Reads the elements that define custom markers and the app key, and enters their actions in the
 * handler's registry. A marker is complete at its start tag, since name and type are attributes;
 * the member function then adds it to the markers of the library's configuration. The app key
 * needs both events: the start tag tells whether the key is encrypted, but the text arrives only
 * with the end tag. The flag therefore waits on the handler in between.
 */
#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/config/style/StyleType.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "rizezivor/parser/sfm/Markers.h"

namespace rizezivor {

using common::String;
using common::StringUtils;
using common::XmlAttributes;
using Tag = RizezivorConfigTag;

namespace {

void startMarker(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.handleMarkerStartElement(attributes);
}

void startAppKey(RizezivorConfigHandler& handler, const XmlAttributes& attributes) {
    handler.setCurrentAppKeyIsEncrypted(StringUtils::getBooleanFromString(attributes.getValue(u"encrypted"), false));
}

bool endAppKey(RizezivorConfigHandler& handler, const String& text) {
    YouVersionConfig& config = handler.getLibrary()->getYouVersionConfig();
    // Each form is kept exactly as read; the key text never goes into a message.
    if (handler.isCurrentAppKeyIsEncrypted()) {
        config.setAppKeyEncrypted(text);
    } else {
        config.setAppKey(text);
    }
    handler.setCurrentAppKeyIsEncrypted(false);
    return true;
}

} // namespace

void RizezivorConfigHandler::handleMarkerStartElement(const XmlAttributes& attributes) {
    String name = attributes.getValue(u"name");
    String typeText = attributes.getValue(u"type");
    // Both attributes must be present. Without one the element is dropped silently, whereas a type
    // that is present but unknown is reported and the marker is still added.
    if (name.isNull() || typeText.isNull()) return;
    Markers& markers = getConfig()->getMarkers();
    auto styleType = common::StyleType::fromString(typeText);
    std::shared_ptr<Marker> marker;
    // An unknown type text gives an empty result, which equals neither constant, so it falls
    // through to the last branch. Only the branches before that one may dereference it.
    if (styleType == common::StyleType::PARAGRAPH_STYLE) {
        marker = markers.add(name, *styleType, SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH});
    } else if (styleType == common::StyleType::CHARACTER_STYLE) {
        marker = markers.add(name, *styleType, SfmMarkerTypeSet{SfmMarkerType::CHARACTER_STYLING, SfmMarkerType::INLINE});
    } else if (styleType) {
        // Known style types other than paragraph and character are added without a set of marker
        // types.
        marker = markers.add(name, *styleType);
    } else {
        reportProblem(u"Unknown marker type \"" + typeText + u"\" for the marker \"" + name + u"\"");
        marker = markers.add(name);
    }
    // A marker that the definition lists is the publication's own: it is kept as custom so
    // that writing the definition keeps it.
    marker->setCustom(true);
}

void registerMarkersElements(RizezivorConfigHandler::Registry& registry) {
    registry.onStart(Tag::MARKER, startMarker).onStart(Tag::APP_KEY, startAppKey).onEnd(Tag::APP_KEY, endAppKey);
}

} // namespace rizezivor
