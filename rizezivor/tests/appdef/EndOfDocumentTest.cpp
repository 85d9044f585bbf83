#include "rizezivor/tests/appdef/ScriptureTestSupport.h"

#include "common/appdef/AppConfig.h"
#include "common/appdef/Metadata.h"
#include "common/config/TranslationMappings.h"
#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/config/RizezivorConfigHandler.h"
#include "rizezivor/parser/sfm/Markers.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;
using namespace appdeftest;
using namespace scripturetest;

/// Runs the end of a document over the library as it stands, as after an empty file.
void runEndSteps(const std::shared_ptr<AppLibrary>& library, bool petalBookRead = false) {
    RizezivorConfigHandler handler;
    handler.setLibrary(library);
    handler.startDocument();
    handler.setHasPetalBook(petalBookRead);
    handler.endDocument();
}

TEST(EndOfDocumentTest, MovedFeaturesGoToEveryCollection) {
    auto library = readLibrary(wrap("<features type=\"main\"><feature name=\"show-footnotes\" value=\"false\"/></features>"
                                    "<books id=\"C01\"><features type=\"bc\"><feature name=\"show-footnotes\" "
                                    "value=\"true\"/></features></books><books id=\"C02\"/>"));
    for (const auto& collection : library->getBookCollections()) {
        EXPECT_EQ(collection->getFeatures().getValue(u"show-footnotes"), u"false");
    }
    EXPECT_FALSE(library->getConfig().getFeatures().featureExists(u"show-footnotes"));
}

TEST(EndOfDocumentTest, BookDetailsFileLeavesAppFeaturesInPlace) {
    auto library = readLibrary(wrap("<books id=\"C01\"><book id=\"GEN\"/></books>"));
    auto collection = library->getBookCollection(u"C01");
    ASSERT_TRUE(collection);
    ASSERT_FALSE(collection->getBooks().isEmpty());
    ConfigParser parser;
    parser.setLibrary(library);
    parser.setBookCollection(collection);
    parser.setBook(collection->getBooks().get(0));
    ASSERT_TRUE(parser.parseString(
        u"<book-details><features type=\"main\"><feature name=\"show-footnotes\" value=\"false\"/></features>"
        u"</book-details>"));
    EXPECT_TRUE(library->getConfig().getFeatures().featureExists(u"show-footnotes"));
}

TEST(EndOfDocumentTest, OldCollectionFeaturesBecomeTheirNewForms) {
    auto library = readLibrary(wrap("<books id=\"C01\"><features type=\"bc\">"
                                    "<feature name=\"bc-allow-copy-share\" value=\"yes\"/>"
                                    "<feature name=\"bc-allow-single-pane\" value=\"true\"/></features></books>"));
    const auto& features = library->getBookCollection(u"C01")->getFeatures();
    for (const char16_t* name : {u"bc-allow-copy-text", u"bc-allow-share-text", u"bc-allow-long-press-select"}) {
        EXPECT_EQ(features.getValue(name), u"true");
    }
    EXPECT_EQ(features.getValue(u"bc-layout-restricted"), u"false");
    EXPECT_FALSE(features.featureExists(u"bc-allow-copy-share"));
    EXPECT_FALSE(features.featureExists(u"bc-allow-single-pane"));
}

TEST(EndOfDocumentTest, LicenceTextsMergeIntoCopyrightTexts) {
    auto library = newLibrary();
    auto merged = library->addBookCollection(u"C01");
    merged->getMetadata().addOrModifyItem(u"copyright-text", u"Text A");
    merged->getMetadata().addOrModifyItem(u"license-text", u"Text B");
    merged->getMetadata().addOrModifyItem(u"license-audio", u"Audio B");
    merged->getMetadata().addOrModifyItem(u"license-images", u"  ");
    merged->getMetadata().addOrModifyItem(u"license-text", u"fr", u"Texte B");
    runEndSteps(library);
    const common::Metadata& metadata = merged->getMetadata();
    EXPECT_EQ(metadata.getItemContent(u"copyright-text"), u"Text A\n\nText B");
    EXPECT_EQ(metadata.getItemContent(u"copyright-audio"), u"Audio B");
    EXPECT_FALSE(metadata.getItem(u"copyright-images"));
    for (const char16_t* name : {u"license-text", u"license-audio", u"license-images"}) EXPECT_FALSE(metadata.getItem(name));
    EXPECT_TRUE(metadata.getItem(u"license-text", u"fr"));
    runEndSteps(library);
    EXPECT_EQ(metadata.getItemContent(u"copyright-text"), u"Text A\n\nText B");
}

TEST(EndOfDocumentTest, BodyDirectionBecomesTheCollectionsDirection) {
    using common::TextDirection;
    struct Case {
        const char16_t* property;
        const char16_t* value;
        TextDirection direction;
    };
    // Each collection starts right to left, so that "no change" shows.
    const Case cases[] = {
        {u"direction", u"ltr", TextDirection::LEFT_TO_RIGHT},
        {u"direction", u"sideways", TextDirection::LEFT_TO_RIGHT},
        {u"direction", u"  ", TextDirection::RIGHT_TO_LEFT},
        {u"color", u"red", TextDirection::RIGHT_TO_LEFT},
        {nullptr, nullptr, TextDirection::RIGHT_TO_LEFT},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        // The built-in body style may carry a direction of its own.
        auto body = library->getConfig().getStyles().getOrAddStyle(u"body");
        body->removeDeclaration(u"direction");
        if (c.property) body->addOrModifyDeclaration(c.property, c.value);
        auto collection = library->addBookCollection(u"C01");
        collection->getStylesInfo().setTextDirection(TextDirection::RIGHT_TO_LEFT);
        runEndSteps(library);
        EXPECT_EQ(collection->getStylesInfo().getTextDirection(), c.direction) << (c.value ? String(c.value).toUtf8() : "");
    }
    auto library = readLibrary(wrap("<styles><style name=\"body\"><style-decl property=\"direction\" value=\"rtl\"/>"
                                    "</style></styles><books id=\"C01\"/>"));
    EXPECT_EQ(library->getBookCollection(u"C01")->getStylesInfo().getTextDirection(), TextDirection::RIGHT_TO_LEFT);
}

TEST(EndOfDocumentTest, CollectionsWithoutIdGetTheNextFreeId) {
    struct Case {
        std::vector<const char16_t*> before;
        std::vector<const char16_t*> after;
    };
    const Case cases[] = {
        {{u"", u"C02", u""}, {u"C01", u"C02", u"C03"}},
        {{u"C03", u"", u""}, {u"C03", u"C02", u"C04"}},
        {{u"c01", u""}, {u"c01", u"C02"}},
    };
    for (const Case& c : cases) {
        auto library = newLibrary();
        for (const char16_t* id : c.before) library->addBookCollection(String(id));
        runEndSteps(library);
        for (std::size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(library->getBookCollections().get(static_cast<int>(i))->getId(), String(c.after[i]));
        }
    }
}

TEST(EndOfDocumentTest, CustomStylesGetMarkers) {
    struct Case {
        const char16_t* style;
        common::StyleType type;
        const char16_t* marker;
        bool added;
    };
    const Case cases[] = {
        {u"div.zz", common::StyleType::PARAGRAPH_STYLE, u"zz", true},
        {u"span.zq", common::StyleType::CHARACTER_STYLE, u"zq", true},
        {u"span.w.x", common::StyleType::CHARACTER_STYLE, u"wx", true},
        {u"div.z y", common::StyleType::PARAGRAPH_STYLE, u"zy", false},
        {u"div.zn", common::StyleType::NONE, u"zn", false},
    };
    auto library = newLibrary();
    for (const Case& c : cases) {
        auto style = library->getConfig().getStyles().getOrAddStyle(c.style);
        style->setCategory(u"Custom");
        style->setStyleType(c.type);
    }
    auto before = library->getConfig().getMarkers().get(u"p");
    auto custom = library->getConfig().getStyles().getOrAddStyle(u"div.p");
    custom->setCategory(u"custom");
    custom->setStyleType(common::StyleType::CHARACTER_STYLE);
    runEndSteps(library);
    const Markers& markers = library->getConfig().getMarkers();
    for (const Case& c : cases) {
        auto marker = markers.get(c.marker);
        EXPECT_EQ(marker != nullptr, c.added) << String(c.style).toUtf8();
        if (marker) {
            EXPECT_EQ(marker->getStyleType(), c.type);
            EXPECT_FALSE(marker->isCustom());
        }
    }
    EXPECT_EQ(markers.get(u"zz")->getMarkerTypes(), SfmMarkerTypeSet{SfmMarkerType::PARAGRAPH});
    EXPECT_EQ(markers.get(u"zq")->getMarkerTypes(),
              (SfmMarkerTypeSet{SfmMarkerType::CHARACTER_STYLING, SfmMarkerType::INLINE}));
    // A known marker is left as it is.
    EXPECT_EQ(markers.get(u"p"), before);
}

TEST(EndOfDocumentTest, SelectorStylesTakeTheFontFamilies) {
    auto library = newLibrary();
    Config& config = library->getConfig();
    config.getFonts().add(std::make_shared<common::Font>(u"DejaVu Sans"));
    config.getStyles().getOrAddStyle(u"ui.selector.book");
    config.getStyles().getOrAddStyle(u"ui.selector.chapter")->addOrModifyDeclaration(u"font-family", u"Noto Sans");
    auto collection = library->addBookCollection(u"C01");
    collection->getStylesInfo().setTextFontFamily(u"Noto Serif");
    auto ownBook = std::make_shared<Book>();
    ownBook->getStylesInfo().setUseDefaults(false);
    ownBook->getStylesInfo().setTextFontFamily(u"DejaVu Serif");
    auto defaultBook = std::make_shared<Book>();
    defaultBook->getStylesInfo().setUseDefaults(true);
    collection->getBooks().add(ownBook);
    collection->getBooks().add(defaultBook);
    runEndSteps(library);
    EXPECT_EQ(config.getStylePropertyValue(u"ui.selector.book", u"font-family"), u"DejaVu Sans");
    auto& collectionStyles = collection->getStylesInfo().getStyles();
    ASSERT_TRUE(collectionStyles.getStyle(u"ui.selector.book"));
    EXPECT_EQ(collectionStyles.getStyle(u"ui.selector.book")->getPropertyValue(u"font-family"), u"Noto Serif");
    EXPECT_EQ(ownBook->getStylesInfo().getStyles().getStyle(u"ui.selector.book")->getPropertyValue(u"font-family"),
              u"DejaVu Serif");
    EXPECT_FALSE(defaultBook->getStylesInfo().getStyles().getStyle(u"ui.selector.book"));
    // The chapter selector had its family: no collection is touched for it.
    EXPECT_FALSE(collectionStyles.getStyle(u"ui.selector.chapter"));
}

TEST(EndOfDocumentTest, AppWithoutFontsGetsNoEmptyFontFamily) {
    auto library = newLibrary();
    library->getConfig().getFonts().clear();
    auto style = library->getConfig().getStyles().getOrAddStyle(u"ui.button.book-grid");
    library->addBookCollection(u"C01");
    runEndSteps(library);
    EXPECT_FALSE(style->hasProperty(u"font-family"));
    auto collectionStyle = library->getBookCollection(u"C01")->getStylesInfo().getStyles().getStyle(u"ui.button.book-grid");
    EXPECT_TRUE(!collectionStyle || !collectionStyle->hasProperty(u"font-family"));
}

TEST(EndOfDocumentTest, LoneNoneAudioSourceIsDroppedWithoutAudioFiles) {
    for (int count : {1, 2}) {
        auto library = newLibrary();
        auto& sources = library->getConfig().getAudioSources();
        sources.clear();
        for (int i = 0; i < count; ++i) sources.add(common::AudioSourceType::NONE);
        runEndSteps(library);
        EXPECT_EQ(sources.size(), count == 1 ? 0 : 2);
    }
}

TEST(EndOfDocumentTest, PetalBooksTurnOffSwipingAndSearch) {
    auto library = newLibrary();
    auto petal = std::make_shared<Book>();
    petal->setBookType(BookType::PETAL_PLAYER);
    library->addBookCollection(u"C01")->getBooks().add(petal);
    runEndSteps(library, true);
    const auto& features = library->getConfig().getFeatures();
    EXPECT_EQ(features.getValue(u"book-swipe-between-books"), u"false");
    EXPECT_EQ(features.getValue(u"search"), u"false");
    EXPECT_EQ(features.getValue(u"show-chapter-number-on-app-bar"), u"false");
}

TEST(EndOfDocumentTest, OldInterfaceStringsAreRemovedByEdition) {
    for (auto edition : {common::TomewrightProgram::QELMO, common::TomewrightProgram::TOLVE}) {
        auto library = newLibrary(edition);
        auto& mappings = library->getConfig().getTranslationMappings();
        for (const char16_t* id : {u"Button_Read", u"Settings_Glossary_Links", u"Settings_Interface", u"Kept_Id"}) {
            mappings.addOrModifyTranslation(u"en", id, u"text");
        }
        runEndSteps(library);
        EXPECT_EQ(mappings.hasTranslations(u"Button_Read"), edition == common::TomewrightProgram::QELMO);
        EXPECT_FALSE(mappings.hasTranslations(u"Settings_Glossary_Links"));
        EXPECT_FALSE(mappings.hasTranslations(u"Settings_Interface"));
        EXPECT_TRUE(mappings.hasTranslations(u"Kept_Id"));
    }
}

} // namespace
} // namespace rizezivor
