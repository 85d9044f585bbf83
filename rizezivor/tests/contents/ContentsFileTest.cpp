// The contents file: written, read back and checked by xmllint; hostile texts and the reader's
// choices for duplicate, unknown and nested entries.
#include "rizezivor/config/LayoutConfig.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsParser.h"
#include "rizezivor/contents/ContentsWriter.h"
#include "rizezivor/tests/annotationfiles/XmllintCheck.h"

#include <gtest/gtest.h>

#include <memory>

using common::String;
using rizezivor::Contents;
using rizezivor::ContentsItem;
using rizezivor::ContentsItemType;
using rizezivor::ContentsParser;
using rizezivor::ContentsWriter;
using rizezivor::LinkLocation;
using rizezivor::LinkType;

namespace {

std::shared_ptr<Contents> read(const String& xml, String* error = nullptr) {
    auto contents = std::make_shared<Contents>();
    contents->getFeatures().clear();
    ContentsParser parser;
    parser.setContents(contents);
    const bool ok = parser.parseString(xml);
    if (error) *error = ok ? String(u"") : parser.getErrorMessage();
    return contents;
}

String write(const std::shared_ptr<Contents>& contents) { return ContentsWriter(contents).getContentsXml(); }

/// A menu using every part of the format, with texts that need escaping everywhere.
std::shared_ptr<Contents> richMenu() {
    auto menu = std::make_shared<Contents>();
    menu->getTitle().add(u"en", u"Tom & \"Jerry\" <1>");
    menu->getTitle().add(u"fr", u"Tom &amp; Jerry");
    auto heading = menu->getItems().add(u"h&1");
    heading->setItemType(ContentsItemType::HEADING);
    heading->getTitle().add(u"en", u"Psalms 'of' David");
    auto reading = menu->getItems().add(u"r\"2");
    reading->getTitle().add(u"en", u"John <3>");
    reading->getSubtitle().add(u"en", u"For God so loved");
    reading->setImageFilename(u"john & co.png");
    reading->setLinkType(LinkType::LINK_TO_REFERENCE);
    reading->setLinkTarget(u"C01.JHN.3");
    reading->setTargetLayout(std::make_shared<rizezivor::LayoutConfig>(rizezivor::LayoutMode::TWO_PANE));
    reading->getTargetLayout()->getItems().add(u"C01");
    reading->getTargetLayout()->getItems().add(u"C02");
    reading->getFeatures().add(u"image-width", u"50%");
    reading->getFeatures().add(u"note", u"a<b & \"c\"");
    reading->setAudio(std::make_shared<common::Translations>());
    reading->getAudio()->add(u"en", u"john 3.mp3");
    auto carousel = menu->getItems().add(u"3");
    carousel->setItemType(ContentsItemType::CAROUSEL);
    carousel->setLinkType(LinkType::NONE);
    auto first = carousel->getSubItems().add(u"1");
    first->setLinkType(LinkType::LINK_TO_SCREEN);
    first->setLinkTarget(u"2");
    first->getTitle().add(u"en", u"Stories");
    auto about = carousel->getSubItems().add(u"2");
    about->setLinkLocation(LinkLocation::WEBSITE);
    about->setLinkTarget(u"https://example.org/?a=1&b=2");
    auto home = menu->getScreens().add(u"1");
    home->getTitle().add(u"en", u"Home & away");
    home->getFeatures().add(u"x", u"y");
    for (const auto& item : menu->getItems()) home->getItems().add(item);
    menu->getScreens().add(u"2")->getItems().add(carousel);
    return menu;
}

} // namespace

TEST(ContentsFileTest, AMenuWrittenReadsBackEqualAndWritesTheSameBytes) {
    auto menu = richMenu();
    const String xml = write(menu);
    rizezivor::readerfiles::expectXmllintReads(xml);
    // Every line ends with CR LF, and no bare LF is left.
    EXPECT_EQ(xml.replace(u"\r\n", u"").indexOf(u'\n'), -1);
    EXPECT_TRUE(xml.endsWith(u"</contents>\r\n"));
    String error;
    auto back = read(xml, &error);
    ASSERT_EQ(error, u"");
    EXPECT_EQ(write(back), xml);
    EXPECT_EQ(back->getTitle().getFirstText(), u"Tom & \"Jerry\" <1>");
    EXPECT_EQ(back->getTitle().getString(u"fr"), u"Tom &amp; Jerry") << "an entity written as text stays text";
    ASSERT_EQ(back->getItems().size(), 3);
    EXPECT_TRUE(back->getItems().get(0)->getId() == u"h&1");
    EXPECT_TRUE(back->getItems().get(1)->getId() == u"r\"2");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(back->getItems().get(i)->isEqual(menu->getItems().get(i).get())) << i;
    EXPECT_EQ(back->getItems().get(1)->getFeatures().getValue(u"note"), u"a<b & \"c\"");
    EXPECT_EQ(back->getItems().get(2)->getSubItems().get(1)->getLinkTarget(), u"https://example.org/?a=1&b=2");
    // The screens hold the master list's own objects.
    ASSERT_EQ(back->getScreens().size(), 2);
    EXPECT_EQ(back->getScreens().get(1)->getItems().get(0).get(), back->getItems().get(2).get());
    EXPECT_EQ(back->getScreens().get(0)->getTitle().getFirstText(), u"Home & away");
}

TEST(ContentsFileTest, ANewMenuIsWrittenAsTheDefaultFeaturesAndEmptyLists) {
    const String expected =
        u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<contents>\r\n\r\n  <features>\r\n"
        u"    <feature name=\"show-titles\" value=\"true\"/>\r\n    <feature name=\"show-subtitles\" value=\"true\"/>\r\n"
        u"    <feature name=\"show-text-size-button\" value=\"true\"/>\r\n"
        u"    <feature name=\"contents-images-resize\" value=\"true\"/>\r\n"
        u"    <feature name=\"contents-images-resize-width\" value=\"400\"/>\r\n"
        u"    <feature name=\"launch-action\" value=\"contents\"/>\r\n    <feature name=\"navigation-type\" value=\"up\"/>\r\n"
        u"  </features>\r\n\r\n  <contents-items>\r\n  </contents-items>\r\n\r\n  <contents-screens>\r\n"
        u"  </contents-screens>\r\n</contents>\r\n";
    EXPECT_EQ(write(std::make_shared<Contents>()), expected);
}

TEST(ContentsFileTest, TheReaderDecidesDuplicateUnknownAndNestedEntries) {
    const String xml =
        u"<contents><contents-items>"
        // A duplicate id gets the smallest free number; the second item of the screen is it.
        u"<contents-item id='a'><title>first</title><link type='screen' target='2'/></contents-item>"
        u"<contents-item id='A'><title>second</title><link type='screen' target='3'/></contents-item>"
        // An unknown link type reads as no link.
        u"<contents-item id='u'><link type='teleport' target='x'/></contents-item>"
        // Sub-items of sub-items stay with their own parent.
        u"<contents-item id='g' type='grid'><contents-items>"
        u"<contents-item id='s1'><contents-items><contents-item id='deep'><title>deep</title></contents-item>"
        u"</contents-items></contents-item>"
        u"<contents-item id='s2'><title>after</title></contents-item>"
        u"</contents-items></contents-item>"
        // An item without an id keeps its title to itself.
        u"<contents-item><title>lost</title><feature name='f' value='v'/></contents-item>"
        u"<contents-item id='h' heading='yes'/><contents-item id='t' heading='true' type='carousel'/>"
        u"</contents-items><contents-screens><contents-screen id=''><items><item id='A'/><item id='1'/>"
        u"<item id='nobody'/></items></contents-screen></contents-screens></contents>";
    String error;
    auto menu = read(xml, &error);
    ASSERT_EQ(error, u"");
    const auto& items = menu->getItems();
    ASSERT_EQ(items.size(), 6);
    EXPECT_EQ(items.get(0)->getId(), u"a");
    EXPECT_EQ(items.get(1)->getId(), u"1");
    EXPECT_EQ(items.get(1)->getTitle().getFirstText(), u"second");
    EXPECT_EQ(items.get(2)->getLinkType(), LinkType::NONE);
    EXPECT_EQ(items.get(2)->getLinkTarget(), u"x");
    auto& grid = *items.get(3);
    ASSERT_EQ(grid.getSubItems().size(), 2);
    EXPECT_EQ(grid.getSubItems().get(1)->getTitle().getFirstText(), u"after");
    auto& nested = grid.getSubItems().get(0)->getSubItems();
    ASSERT_EQ(nested.size(), 1);
    EXPECT_EQ(nested.get(0)->getTitle().getFirstText(), u"deep");
    EXPECT_TRUE(items.get(4)->isHeading());
    EXPECT_EQ(items.get(5)->getItemType(), ContentsItemType::CAROUSEL);
    EXPECT_FALSE(menu->hasTitle());
    EXPECT_FALSE(menu->getFeatures().featureExists(u"f"));
    ASSERT_EQ(menu->getScreens().size(), 1);
    EXPECT_EQ(menu->getScreens().get(0)->getId(), u"1");
    // "A" is read case-blind as "a"; "1" is the renamed duplicate.
    ASSERT_EQ(menu->getScreens().get(0)->getItems().size(), 2);
    EXPECT_EQ(menu->getScreens().get(0)->getItems().get(1)->getTitle().getFirstText(), u"second");
    // Deeper sub-items are written back where they were.
    const String again = write(menu);
    rizezivor::readerfiles::expectXmllintReads(again);
    EXPECT_EQ(write(read(again)), again);
}

TEST(ContentsFileTest, AnItemListedTwiceOnAScreenIsKeptOnceUnderItsOwnId) {
    const String xml =
        u"<contents><contents-items><contents-item id='1'/><contents-item id='2'/></contents-items>"
        u"<contents-screens><contents-screen id='a'><items><item id='1'/><item id='2'/><item id='1'/></items>"
        u"</contents-screen><contents-screen id='b'><items><item id='1'/></items></contents-screen>"
        u"</contents-screens></contents>";
    auto menu = read(xml);
    EXPECT_EQ(menu->getItems().get(0)->getId(), u"1");
    ASSERT_EQ(menu->getScreens().get(0)->getItems().size(), 2);
    ASSERT_EQ(menu->getScreens().get(1)->getItems().size(), 1) << "a later screen still finds the item";
    const String written = write(menu);
    EXPECT_EQ(write(read(written)), written);
}

TEST(ContentsFileTest, TheLegacyShowReferencesBecomesEachReferenceItemsSetting) {
    auto menu = read(u"<contents><features><feature name='show-references' value='yes'/></features><contents-items>"
                     u"<contents-item id='r'><link type='reference' target='JHN.3'/></contents-item>"
                     u"<contents-item id='s'><link type='screen' target='2'/></contents-item>"
                     u"<contents-item id='c' type='carousel'><contents-items><contents-item id='x'>"
                     u"<link type='reference' target='GEN.1'/></contents-item></contents-items></contents-item>"
                     u"</contents-items></contents>");
    EXPECT_FALSE(menu->getFeatures().featureExists(u"show-references"));
    EXPECT_EQ(menu->getItems().get(0)->getFeatures().getValue(ContentsItem::FEATURE_SHOW_REFERENCE), u"true");
    EXPECT_FALSE(menu->getItems().get(1)->hasFeatures());
    EXPECT_FALSE(menu->getItems().get(2)->getSubItems().get(0)->hasFeatures());
}

TEST(ContentsFileTest, MalformedXmlGivesALineAndColumnAndKeepsWhatWasRead) {
    String error;
    auto menu = read(u"<contents><contents-items><contents-item id='a'><title>ok</title></contents-item>\n"
                     u"<contents-item id='b'><title>bad</contents-item></contents-items></contents>",
                     &error);
    EXPECT_NE(error.indexOf(u"Line 2"), -1) << error;
    ASSERT_GE(menu->getItems().size(), 1);
    EXPECT_EQ(menu->getItems().get(0)->getTitle().getFirstText(), u"ok");
}
