#include "rizezivor/parser/config/ConfigAreas.h"

#include "common/appdef/Metadata.h"
#include "common/config/CommonStyleName.h"
#include "common/config/TranslationMappings.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <array>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String FONT_FAMILY(u"font-family");
const String BC_ALLOW_COPY_SHARE(u"bc-allow-copy-share");
const String BC_ALLOW_SINGLE_PANE(u"bc-allow-single-pane");

void clearUnusedAudioSource(RizezivorConfigHandler& handler) {
    common::AudioSources& sources = handler.getConfig()->getAudioSources();
    if (handler.isHasAudioFiles() || sources.size() != 1) return;
    if (sources.get(0)->getType() == common::AudioSourceType::NONE) sources.clear();
}

void settlePetalBooks(RizezivorConfigHandler& handler) {
    AppLibrary& library = *handler.getLibrary();
    if (library.isTomewright() || !handler.isHasPetalBook()) return;
    common::Features& features = handler.getConfig()->getFeatures();
    features.setBooleanValue(RizezivorFeatureName::BOOK_SWIPE_BETWEEN_BOOKS, false);
    if (library.hasOnlyPetalPlayerBooks()) {
        features.setBooleanValue(common::CommonFeatureName::SEARCH, false);
        features.setBooleanValue(RizezivorFeatureName::SHOW_CHAPTER_ON_APP_BAR, false);
    }
}

void setFontFamilyIfBlank(common::Styles& styles, const String& styleName, const String& family) {
    // A blank family would override the family the style inherits with nothing.
    if (StringUtils::isBlank(family)) return;
    auto style = styles.getOrAddStyle(styleName);
    if (style && StringUtils::isBlank(style->getPropertyValue(FONT_FAMILY))) {
        style->addOrModifyDeclaration(FONT_FAMILY, family);
    }
}

/// The marker name of a custom style: "div.", "span." and then every "." taken out.
String markerNameOfStyle(const String& styleName) {
    return styleName.replace(u"div.", u"").replace(u"span.", u"").replace(u".", u"");
}

void registerSteps(RizezivorConfigHandler::Registry& registry) {
    registry.atEnd(9, clearUnusedAudioSource)
        .atEnd(10, [](RizezivorConfigHandler& h) { h.getLibrary()->ensureBookCollectionsHaveUniqueIds(); })
        .atEnd(11, [](RizezivorConfigHandler& h) { h.getLibrary()->updateResourceCollectionConfig(); })
        .atEnd(12, [](RizezivorConfigHandler& h) { h.getLibrary()->updateBookColorDefs(); })
        .atEnd(13, settlePetalBooks)
        .atEnd(14, [](RizezivorConfigHandler& h) { h.processStylesForFonts(); })
        .atEnd(15, [](RizezivorConfigHandler& h) { h.processCustomStylesForMarkers(); })
        .atEnd(16, [](RizezivorConfigHandler& h) { h.processLegacyStyles(); })
        .atEnd(18, [](RizezivorConfigHandler& h) { h.processLegacyFeatures(); })
        .atEnd(19, [](RizezivorConfigHandler& h) { h.processCopyrightAndLicensing(); })
        .atEnd(20, [](RizezivorConfigHandler& h) { h.processLegacyInterfaceTranslations(); });
}

void removeMappings(common::TranslationMappings& mappings, std::initializer_list<const char16_t*> ids) {
    for (const char16_t* id : ids) mappings.removeMapping(String(id));
}

} // namespace

void RizezivorConfigHandler::processInterfaceTranslations() {
    common::ConfigHandler::processInterfaceTranslations();
    common::TranslationMappings& mappings = mConfig->getTranslationMappings();
    removeMappings(mappings, {u"Notification_Daily_Reminder_Text", u"Settings_Glossary_Links"});
    if (mConfig->isTolve()) removeMappings(mappings, {u"Button_Read", u"Button_Listen", u"Button_Create_Image"});
}

void RizezivorConfigHandler::processStylesForFonts() {
    if (mLibrary->isTomewright()) return;
    static const std::array<const String*, 11> names = {
        &StyleName::UI_BOOK_SELECTOR,     &StyleName::UI_CHAPTER_SELECTOR,     &StyleName::UI_BOOK_BUTTON_LIST,
        &StyleName::UI_BOOK_BUTTON_GRID,  &StyleName::UI_BOOK_GROUP_TITLE,     &StyleName::UI_CHAPTER_BUTTON,
        &StyleName::UI_CHAPTER_INTRO_BUTTON, &StyleName::UI_VERSE_BUTTON,      &StyleName::UI_SONG_NUMBER,
        &StyleName::UI_SONG_TITLE,        &common::CommonStyleName::SEARCH_ENTRY_TEXT,
    };
    for (const String* name : names) addFontFamilyToStyles(*name);
}

void RizezivorConfigHandler::addFontFamilyToStyles(const String& styleName) {
    auto style = mConfig->getStyles().getStyle(styleName);
    if (!style || StringUtils::isNotBlank(style->getPropertyValue(FONT_FAMILY))) return;
    // Without a font the app has no family to give: the style keeps inheriting its family.
    const common::Fonts& fonts = mConfig->getFonts();
    if (!fonts.isEmpty() && StringUtils::isNotBlank(fonts.get(0)->getFamily())) {
        style->addOrModifyDeclaration(FONT_FAMILY, fonts.get(0)->getFamily());
    }
    // The family of text settings without one is the app's first font, as the writer puts it
    // out; taking it here too keeps a written file from gaining styles when it is read back.
    const String appFamily = fonts.isEmpty() ? String() : fonts.get(0)->getFamily();
    auto familyOf = [&appFamily](const StylesInfo& info) {
        return StringUtils::isBlank(info.getTextFontFamily()) ? appFamily : info.getTextFontFamily();
    };
    for (const auto& collection : mLibrary->getBookCollections()) {
        StylesInfo& info = collection->getStylesInfo();
        setFontFamilyIfBlank(info.getStyles(), styleName, familyOf(info));
        for (const auto& book : collection->getBooks()) {
            StylesInfo& bookInfo = book->getStylesInfo();
            if (!bookInfo.isUseDefaults()) setFontFamilyIfBlank(bookInfo.getStyles(), styleName, familyOf(bookInfo));
        }
    }
}

void RizezivorConfigHandler::processCustomStylesForMarkers() {
    Markers& markers = mConfig->getMarkers();
    for (const auto& style : mConfig->getStyles()) {
        if (!style->isCustomStyle() || style->getName().contains(u' ')) continue;
        String marker = markerNameOfStyle(style->getName());
        if (markers.hasMarker(marker)) continue;
        if (style->getStyleType() == common::StyleType::PARAGRAPH_STYLE) {
            markers.add(marker, common::StyleType::PARAGRAPH_STYLE, SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH});
        } else if (style->getStyleType() == common::StyleType::CHARACTER_STYLE) {
            markers.add(marker, common::StyleType::CHARACTER_STYLE,
                        SfmMarkerTypeSet{SfmMarkerType::CHARACTER_STYLING, SfmMarkerType::INLINE});
        }
    }
}

void RizezivorConfigHandler::processLegacyStyles() {
    if (!mLibrary->isTomewright()) return;
    for (const auto& collection : mLibrary->getBookCollections()) {
        auto style = collection->getStylesInfo().getStyles().getOrAddStyle(u"div.footer");
        for (const char16_t* property : {u"left", u"right"}) {
            String value = style->getPropertyValue(property);
            if (value.equalsIgnoreCase(u"RTL") || value.equalsIgnoreCase(u"LTR")) style->removeDeclaration(property);
        }
    }
}

void RizezivorConfigHandler::processLegacyFeatures() {
    if (isBookDetailsXml()) return;
    static const std::array<const String*, 13> moved = {
        &RizezivorFeatureName::SHOW_SCRIPTURE_REFS,         &RizezivorFeatureName::REF_CHAPTER_VERSE_SEPARATOR,
        &RizezivorFeatureName::REF_VERSE_RANGE_SEPARATOR,   &RizezivorFeatureName::REF_VERSE_LIST_SEPARATOR,
        &RizezivorFeatureName::REF_CHAPTER_RANGE_SEPARATOR, &RizezivorFeatureName::REF_CHAPTER_LIST_SEPARATOR,
        &common::CommonFeatureName::NUMERALS_TYPE,          &RizezivorFeatureName::SHOW_FOOTNOTES,
        &RizezivorFeatureName::FOOTNOTE_CALLER_TYPE,        &RizezivorFeatureName::FOOTNOTE_CALLER_SYMBOL,
        &RizezivorFeatureName::SHOW_CROSS_REFS,             &RizezivorFeatureName::CROSSREF_CALLER_TYPE,
        &RizezivorFeatureName::CROSSREF_CALLER_SYMBOL,
    };
    for (const String* name : moved) moveFeatureToAllBookCollections(*name);
    if (!isTextDirectionFound()) {
        String direction = mConfig->getStylePropertyValue(u"body", u"direction");
        if (StringUtils::isNotBlank(direction)) {
            auto textDirection = direction.equalsIgnoreCase(u"RTL") ? common::TextDirection::RIGHT_TO_LEFT
                                                                     : common::TextDirection::LEFT_TO_RIGHT;
            for (const auto& collection : mLibrary->getBookCollections()) {
                collection->getStylesInfo().setTextDirection(textDirection);
            }
        }
    }
    for (const auto& collection : mLibrary->getBookCollections()) {
        common::Features& features = collection->getFeatures();
        if (features.featureExists(BC_ALLOW_COPY_SHARE)) {
            bool allowed = features.getBooleanValue(BC_ALLOW_COPY_SHARE);
            features.addOrModify(RizezivorFeatureName::BC_ALLOW_COPY_TEXT, allowed);
            features.addOrModify(RizezivorFeatureName::BC_ALLOW_SHARE_TEXT, allowed);
            features.addOrModify(RizezivorFeatureName::BC_ALLOW_LONG_PRESS_SELECT, allowed);
            features.removeFeature(BC_ALLOW_COPY_SHARE);
        }
        if (features.featureExists(BC_ALLOW_SINGLE_PANE)) {
            features.addOrModify(RizezivorFeatureName::BC_LAYOUT_RESTRICTED, !features.getBooleanValue(BC_ALLOW_SINGLE_PANE));
            features.removeFeature(BC_ALLOW_SINGLE_PANE);
        }
    }
}

void RizezivorConfigHandler::moveFeatureToAllBookCollections(const String& featureName) {
    common::Features& features = mConfig->getFeatures();
    auto feature = features.get(featureName);
    if (!feature) return;
    for (const auto& collection : mLibrary->getBookCollections()) {
        collection->getFeatures().addOrModify(featureName, feature->getValue());
    }
    features.removeFeature(featureName);
}

void RizezivorConfigHandler::processCopyrightAndLicensing() {
    for (const auto& collection : mLibrary->getBookCollections()) {
        common::Metadata& metadata = collection->getMetadata();
        mergeCopyrightAndLicense(metadata, common::Metadata::COPYRIGHT_TEXT, common::Metadata::LICENCE_TEXT);
        mergeCopyrightAndLicense(metadata, common::Metadata::COPYRIGHT_AUDIO, common::Metadata::LICENCE_AUDIO);
        mergeCopyrightAndLicense(metadata, common::Metadata::COPYRIGHT_IMAGES, common::Metadata::LICENCE_IMAGES);
    }
}

void RizezivorConfigHandler::mergeCopyrightAndLicense(common::Metadata& metadata, const String& copyrightName,
                                                      const String& licenseName) {
    String licence = metadata.getItemContent(licenseName);
    if (StringUtils::isNotBlank(licence)) {
        if (auto copyright = metadata.getItem(copyrightName)) {
            // A copyright item without content starts the merged text with nothing.
            copyright->setContent(StringUtils::nullToEmpty(copyright->getContent()) + u"\n\n" + licence);
        } else {
            metadata.addOrModifyItem(copyrightName, licence);
        }
    }
    metadata.removeItem(licenseName);
}

void RizezivorConfigHandler::processLegacyInterfaceTranslations() {
    removeMappings(mConfig->getTranslationMappings(),
                   {u"Settings_App_Layout_Direction", u"Settings_App_Layout_Direction_LTR",
                    u"Settings_App_Layout_Direction_RTL", u"Settings_App_Layout_Direction_Interface_Language",
                    u"Settings_App_Layout_Direction_Text", u"Settings_Text_Display", u"Settings_Interface",
                    u"Plans_Setup_Question_Dates", u"Plans_Setup_Question_Dates_Yes", u"Plans_Setup_Question_Dates_No"});
}

void registerEndOfDocumentElements(RizezivorConfigHandler::Registry& registry) { registerSteps(registry); }

} // namespace rizezivor
