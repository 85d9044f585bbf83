#include "rizezivor/applibrary/LoadContentsResult.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using common::String;
using rizezivor::Contents;
using rizezivor::ContentsParser;
using rizezivor::ContentsScreen;

namespace {

bool parseInto(const std::shared_ptr<Contents>& contents, const std::string& xml, String* error = nullptr) {
    ContentsParser parser;
    parser.setContents(contents);
    std::istringstream input(xml);
    parser.setInputStream(input);
    bool ok = parser.parse();
    if (error) *error = parser.getErrorMessage();
    return ok;
}

} // namespace

TEST(ContentsTest, NewMenuHasTheSevenDefaultFeaturesInOrder) {
    Contents contents;
    EXPECT_EQ(contents.getFilename(), u"");
    EXPECT_FALSE(contents.hasTitle());
    const auto& features = contents.getFeatures();
    ASSERT_EQ(features.size(), 7);
    const char16_t* names[] = {u"show-titles",   u"show-subtitles",  u"show-text-size-button",
                               u"contents-images-resize", u"contents-images-resize-width", u"launch-action",
                               u"navigation-type"};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(features.get(i)->getName(), names[i]);
    EXPECT_EQ(features.getValue(Contents::CONTENTS_IMAGES_RESIZE_WIDTH), u"400");
    EXPECT_EQ(features.getValue(Contents::LAUNCH_ACTION), u"contents");
    EXPECT_EQ(features.getValue(Contents::NAVIGATION_TYPE), u"up");
    EXPECT_FALSE(features.featureExists(Contents::TITLE_TYPE));
}

TEST(ContentsTest, TheThreeMenuSettingsAreReadAsConstantsAtTheEdge) {
    using rizezivor::ContentsLaunchAction;
    using rizezivor::ContentsNavigationType;
    using rizezivor::ContentsTitleType;
    Contents fresh;
    EXPECT_EQ(fresh.getTitleType(), ContentsTitleType::NO_TITLE) << "the constructor sets no title type";
    EXPECT_EQ(fresh.getLaunchAction(), ContentsLaunchAction::ALWAYS_SHOW_CONTENTS);
    EXPECT_EQ(fresh.getNavigationType(), ContentsNavigationType::UP_NAVIGATION);

    // Each text as a file may hold it (null: the feature missing); -1 where the getter gives none.
    struct Case {
        const char16_t* text;
        int titleType, launchAction, navigationType;
    };
    const Case cases[] = {
        {nullptr, 3, -1, -1},     {u"", 3, -1, -1},        {u"app-name", 0, -1, -1}, {u"custom", 1, -1, -1},
        {u"screen", 2, -1, -1},   {u"none", 3, -1, -1},    {u"Screen", 3, -1, -1},   {u"contents", 3, 0, -1},
        {u"previous", 3, 1, -1},  {u"up", 3, -1, 0},       {u"menu", 3, -1, 1},      {u"Menu", 3, -1, -1},
        {u" menu", 3, -1, -1},    {u"reference", 3, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? String(c.text).toUtf8() : "missing");
        Contents menu;
        for (const String& name : {Contents::TITLE_TYPE, Contents::LAUNCH_ACTION, Contents::NAVIGATION_TYPE}) {
            if (c.text) {
                menu.getFeatures().setValue(name, String(c.text));
            } else {
                menu.getFeatures().removeFeature(name);
            }
        }
        EXPECT_EQ(menu.getTitleType().ordinal(), c.titleType);
        EXPECT_EQ(menu.getLaunchAction() ? menu.getLaunchAction()->ordinal() : -1, c.launchAction);
        EXPECT_EQ(menu.getNavigationType() ? menu.getNavigationType()->ordinal() : -1, c.navigationType);
    }

    // The setters write the file's text, which reads back as the same constant.
    Contents menu;
    for (const auto& type : ContentsTitleType::values()) {
        menu.setTitleType(type);
        EXPECT_EQ(menu.getFeatures().getValue(Contents::TITLE_TYPE), type.getText());
        EXPECT_EQ(menu.getTitleType(), type);
    }
    menu.setLaunchAction(ContentsLaunchAction::GO_TO_PREVIOUS_REFERENCE);
    menu.setNavigationType(ContentsNavigationType::MENU_NAVIGATION);
    EXPECT_EQ(menu.getFeatures().getValue(Contents::LAUNCH_ACTION), u"previous");
    EXPECT_EQ(menu.getFeatures().getValue(Contents::NAVIGATION_TYPE), u"menu");
    EXPECT_EQ(menu.getFeatures().size(), 8) << "the title type is added, the others replaced in place";

    EXPECT_EQ(ContentsTitleType::valueOf("SCREEN_TITLE"), ContentsTitleType::SCREEN_TITLE);
    EXPECT_THROW(ContentsTitleType::valueOf("screen"), common::InvalidArgumentException);
    EXPECT_FALSE(ContentsNavigationType::fromOrdinal(2).has_value());
    EXPECT_EQ(ContentsLaunchAction::values().size(), 2u);
}

TEST(ContentsTest, TheScreenTitleFollowsTheTitleType) {
    using rizezivor::ContentsTitleType;
    Contents menu;
    common::Translations appNames;
    appNames.add(u"default", u"The App");
    appNames.add(u"fr", u"L'appli");
    menu.getTitle().add(u"default", u"Our Contents");
    auto screen = menu.getScreens().add(String(u"1"));
    screen->getTitle().add(u"en", u"Home Screen");
    struct Case {
        const char16_t* type;  // null: the feature missing
        const ContentsScreen* screen;
        const char16_t* language;
        const char16_t* title;  // null: no title
    };
    const Case cases[] = {
        {u"app-name", screen.get(), u"fr", u"L'appli"},   {u"app-name", screen.get(), u"de", u"The App"},
        {u"app-name", nullptr, nullptr, u"The App"},       {u"custom", screen.get(), u"fr", u"Our Contents"},
        {u"screen", screen.get(), u"fr", u"Home Screen"}, {u"screen", nullptr, u"en", nullptr},
        {u"none", screen.get(), u"en", u""},              {nullptr, screen.get(), u"en", u""},
        {u"sideways", screen.get(), u"en", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.type ? String(c.type).toUtf8() : "missing") + (c.screen ? "" : " without a screen"));
        if (c.type) {
            menu.getFeatures().setValue(Contents::TITLE_TYPE, String(c.type));
        } else {
            menu.getFeatures().removeFeature(Contents::TITLE_TYPE);
        }
        const String title =
            menu.getContentsScreenTitle(c.screen, c.language ? String(c.language) : String::null(), appNames);
        if (c.title) {
            EXPECT_EQ(title, c.title);
        } else {
            EXPECT_TRUE(title.isNull());
        }
    }
}

TEST(ContentsParserTest, ReadsTheMenuTitleAndFeaturesOnly) {
    auto contents = std::make_shared<Contents>();
    const std::string xml = R"(<?xml version="1.0" encoding="utf-8"?>
<contents>
  <title lang="default">Home</title>
  <title lang="fr">Accueil &amp; plus</title>
  <features>
    <feature name="show-titles" value="false"/>
    <feature name="title-type" value="custom"/>
    <feature name="no-value"/>
  </features>
  <contents-items>
    <contents-item id="1">
      <title lang="default">Item title</title>
      <features><feature name="show-subtitles" value="false"/></features>
    </contents-item>
  </contents-items>
  <contents-screens>
    <contents-screen id="s1"><title lang="default">Screen</title><items><item id="1" /></items></contents-screen>
  </contents-screens>
</contents>)";
    ASSERT_TRUE(parseInto(contents, xml));
    const auto& title = contents->getTitle();
    ASSERT_EQ(title.size(), 2);
    EXPECT_EQ(title.getString(String(u"default")), u"Home");
    EXPECT_EQ(title.getString(String(u"fr")), u"Accueil & plus");
    const auto& features = contents->getFeatures();
    EXPECT_EQ(features.getValue(String(u"show-titles")), u"false");
    EXPECT_EQ(features.getValue(String(u"title-type")), u"custom");
    EXPECT_EQ(features.getValue(String(u"show-subtitles")), u"true"); // the item's, not the menu's
    EXPECT_FALSE(features.featureExists(String(u"no-value")));
}

TEST(ContentsParserTest, BadXmlGivesFalseWithReasonAndKeepsWhatWasRead) {
    auto contents = std::make_shared<Contents>();
    String error;
    EXPECT_FALSE(parseInto(contents, "<contents><title lang=\"default\">Home</title><features>", &error));
    EXPECT_FALSE(error.isNull());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(contents->getTitle().getString(String(u"default")), u"Home");

    for (const std::string& bad : {std::string(""), std::string("not xml"), std::string("<a></b>")}) {
        auto fresh = std::make_shared<Contents>();
        EXPECT_FALSE(parseInto(fresh, bad)) << bad;
    }
}

TEST(ContentsParserTest, WithoutContentsTheParseOnlyChecksTheXml) {
    ContentsParser parser;
    EXPECT_TRUE(parser.parseString(String(u"<contents><title lang=\"en\">x</title></contents>")));
}

TEST(LoadContentsResultTest, HoldsBothValues) {
    rizezivor::LoadContentsResult ok(true, String());
    EXPECT_TRUE(ok.getSuccess());
    EXPECT_TRUE(ok.getErrorMessage().isNull());
    rizezivor::LoadContentsResult failed(false, String(u"why"));
    EXPECT_FALSE(failed.getSuccess());
    EXPECT_EQ(failed.getErrorMessage(), u"why");
}
