#include "rizezivor/contents/Contents.h"
#include "rizezivor/contents/ContentsParser.h"
#include "rizezivor/contents/LoadContentsResult.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

using common::String;
using rizezivor::Contents;
using rizezivor::ContentsParser;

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
