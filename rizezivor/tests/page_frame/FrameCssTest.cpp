/*
 * Checks the CSS that a frame writer builds from the configuration's styles, the collection's, the
 * book's and the current settings. Two calls are covered: getStylesheetCss for the full sheet, and
 * getBookCollectionStylesheetCss for the part that a collection or book adds. The tests change
 * styles, features, colours or layout on the fixture's library, then look for rules in the text
 * line by line. The configuration's style objects are shared by the writers of one fixture, so
 * several tests check that writing a sheet leaves them as they were, and the last test checks that
 * a reused writer follows later changes.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"

#include "common/writingsystem/TextDirection.h"
#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/color/CommonDefaultColors.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/config/LayoutMode.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

/// The line of the CSS whose rule starts with the selector and a blank; "" when none.
String ruleLine(const String& css, const String& selector) {
    // Relies on a rule standing on a single line. The blank or brace after the selector keeps
    // "body" from matching "body.single", and the first matching line wins.
    for (const String& line : pageLines(css)) {
        if (line.startsWith((selector + u" ").view()) || line.startsWith((selector + u"{").view())) return line;
    }
    return String(u"");
}

// Gives the configuration's own style object and not a copy, so changes made through it show up in
// sheets written afterwards. A missing name throws, which fails the test at once instead of
// dereferencing null.
common::Style& configStyle(PageFixture& fixture, const char16_t* name) {
    auto style = fixture.library->getConfig().getStyles().getStyle(name);
    if (!style) throw std::runtime_error("style missing");
    return *style;
}

TEST(FrameCss, CollectionStylesheetHoldsTheBodyAndTheChangedStylesOnly) {
    PageFixture fixture = PageFixture::make();
    fixture.collection->getStylesInfo().getStyles().addStyle(u"span.wj", u"color:green;");
    // Both features are set before the writer is made, so that the red-letter rule is among those
    // written.
    fixture.library->getConfig().getFeatures().addOrModify(u"wj-enabled", u"true");
    fixture.library->getConfig().getFeatures().addOrModify(u"show-red-letters", u"true");
    auto writer = frameWriter(fixture);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, nullptr, u"", true);
    common::StringList lines;
    for (const String& line : pageLines(css)) {
        // Blank lines are dropped, so the count below is a count of rules: the body and the one
        // style the collection changes.
        if (!line.isEmpty()) lines.push_back(line);
    }
    ASSERT_EQ(lines.size(), 2u) << utf8(css);
    EXPECT_TRUE(lines[0].startsWith(u"body ")) << utf8(lines[0]);
    // The collection's declarations alone, not laid over the configuration's.
    EXPECT_NE(lines[1].indexOf(u"span.wj"), -1);
    EXPECT_NE(lines[1].indexOf(u"green"), -1);
    // Font faces and the fixed rules belong to the full stylesheet and are not repeated here.
    EXPECT_EQ(css.indexOf(u"@font-face"), -1);
    EXPECT_EQ(css.indexOf(u"img { max-width"), -1);
}

TEST(FrameCss, PageCssNeverChangesTheConfigurationsStyles) {
    PageFixture fixture = PageFixture::make();
    common::Style& body = configStyle(fixture, u"body");
    // The values are taken before anything is written and compared after each sheet.
    const String direction = body.getPropertyValue(u"direction");
    const String fontSize = body.getPropertyValue(u"font-size");
    const String background = body.getPropertyValue(u"background-color");
    fixture.library->getConfig().setFontSize(30);
    fixture.library->getConfig().setLineHeight(150);
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    // The second collection has the opposite text direction but shares the same configured body
    // style. If writing the first sheet stored its direction in that style, it would show here.
    auto second = fixture.library->addBookCollection(u"C02");
    second->getStylesInfo().setTextDirection(common::TextDirection::LEFT_TO_RIGHT);

    for (const auto& collection : {fixture.collection, second}) {
        auto writer = frameWriter(fixture);
        writer->mBackgroundColor = u"#123456";
        String css = writer->getBookCollectionStylesheetCss(collection, nullptr, u"", true);
        String bodyRule = ruleLine(css, u"body");
        EXPECT_NE(bodyRule.indexOf(u"font-size: 30px"), -1) << utf8(bodyRule);
        EXPECT_NE(bodyRule.indexOf(u"line-height: 150%"), -1) << utf8(bodyRule);
        EXPECT_NE(bodyRule.indexOf(u"#123456"), -1) << utf8(bodyRule);
        // The same body style gives RTL for the first collection and LTR for the second.
        EXPECT_NE(bodyRule.indexOf(collection == second ? u"direction: LTR" : u"direction: RTL"), -1) << utf8(bodyRule);
        EXPECT_EQ(utf8(body.getPropertyValue(u"direction")), utf8(direction));
        EXPECT_EQ(utf8(body.getPropertyValue(u"font-size")), utf8(fontSize));
        // Compares only whether the property is set, which is enough to notice the writer's
        // #123456 being stored in a style that had no background.
        EXPECT_EQ(body.getPropertyValue(u"background-color").isNull(), background.isNull());
        // The 150% line height comes from a setting. It appears in the written rule but must not
        // be added to the style as a property.
        EXPECT_FALSE(body.hasProperty(u"line-height"));
    }
}

TEST(FrameCss, AppPagesTakeTheThemesBackgroundUnlessTheBodyHasOne) {
    PageFixture fixture = PageFixture::make();
    auto& config = fixture.library->getConfig();
    // Removed so that the theme's colour can show through; the last part of the test puts a
    // background back.
    configStyle(fixture, u"body").removeDeclaration(u"background-color");
    for (const char16_t* theme : {u"Normal", u"Dark"}) {
        config.setCurrentColorTheme(theme);
        const String expected = config.getColorDefs().getColorStringFromName(u"BackgroundColor", theme);
        // With an empty colour the search below would match on "background-color: " alone and pass
        // for any value.
        ASSERT_FALSE(expected.isEmpty());
        const String bodyRule = ruleLine(frameWriter(fixture)->getStylesheetCss(fixture.collection, nullptr, u""), u"body");
        EXPECT_NE(bodyRule.indexOf((u"background-color: " + expected).view()), -1) << utf8(bodyRule);
    }
    // E-books keep the reader's own page; a publication's background wins in the app too.
    EXPECT_EQ(ruleLine(frameWriter(fixture, common::ExportType::EPUB)->getStylesheetCss(fixture.collection, nullptr, u""),
                       u"body").indexOf(u"background-color"), -1);
    configStyle(fixture, u"body").addOrModifyDeclaration(u"background-color", u"#abcdef");
    const String own = ruleLine(frameWriter(fixture)->getStylesheetCss(fixture.collection, nullptr, u""), u"body");
    EXPECT_NE(own.indexOf(u"#abcdef"), -1) << utf8(own);
    // Writing the sheet has not replaced the publication's background with the theme's.
    EXPECT_EQ(configStyle(fixture, u"body").getPropertyValue(u"background-color"), String(u"#abcdef"));
}

TEST(FrameCss, DefaultLineHeightWritesNoLineHeight) {
    PageFixture fixture = PageFixture::make();
    // 120 counts as the default and produces no declaration, while the 150 used in an earlier test
    // is written out.
    fixture.library->getConfig().setLineHeight(120);
    auto writer = frameWriter(fixture);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, nullptr, u"", true);
    EXPECT_EQ(ruleLine(css, u"body").indexOf(u"line-height"), -1);
}

TEST(FrameCss, EpubCssHasNoSizeNoDirectionAndNoSelectedText) {
    PageFixture fixture = PageFixture::make();
    // The direction is put in a rule other than body, so the search for "direction" over the whole
    // sheet covers more than the body rule.
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.selected", u"direction: rtl; color: blue;");
    auto writer = frameWriter(fixture, common::ExportType::EPUB);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, nullptr, u"", true);
    String bodyRule = ruleLine(css, u"body");
    // Shows that a body rule was found at all. ruleLine gives an empty string when there is none,
    // and the checks for missing properties would then pass without meaning.
    EXPECT_NE(bodyRule.indexOf(u"font-family"), -1) << utf8(css);
    EXPECT_EQ(bodyRule.indexOf(u"font-size"), -1) << utf8(bodyRule);
    EXPECT_EQ(css.indexOf(u"direction"), -1) << utf8(css);
    EXPECT_EQ(css.indexOf(u"div.selected"), -1) << utf8(css);
}

TEST(FrameCss, ABookThatUsesTheDefaultsContributesNoStyles) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    // Purple marks the book's style and olive the collection's, so a plain search for the colour
    // tells where a rule came from.
    book->getStylesInfo().getStyles().addStyle(u"div.p", u"color:purple;");
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.q", u"color:olive;");
    auto writer = frameWriter(fixture);

    book->getStylesInfo().setUseDefaults(true);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, book, u"", true);
    EXPECT_EQ(css.indexOf(u"purple"), -1) << utf8(css);
    EXPECT_NE(css.indexOf(u"olive"), -1) << utf8(css);

    // The writer is the one that has already written a sheet, so it has to read the flag again and
    // not rely on its first answer.
    book->getStylesInfo().setUseDefaults(false);
    css = writer->getBookCollectionStylesheetCss(fixture.collection, book, u"", true);
    EXPECT_NE(css.indexOf(u"purple"), -1) << utf8(css);
    EXPECT_NE(css.indexOf(u"olive"), -1) << utf8(css);
}

TEST(FrameCss, PublicationCssCannotCloseTheStyleElement) {
    PageFixture fixture = PageFixture::make();
    // In a style element the parser ends at the first closing style tag, even in the middle of a
    // declaration, so the text after it would be read as page markup.
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.p", u"font-family:x</style><script>y</script>;");
    auto writer = frameWriter(fixture);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, nullptr, u"", true);
    // Searched without the closing bracket, so a tag with blanks or attributes after its name
    // would be found as well.
    EXPECT_EQ(css.indexOf(u"</style"), -1) << utf8(css);
    EXPECT_EQ(css.indexOf(u"<script"), -1) << utf8(css);
}

/// The last rule line of a CSS text.
String lastRule(const String& css) {
    String last(u"");
    // Lines holding only blanks are passed over, and a text without rules gives "".
    for (const String& line : pageLines(css)) {
        if (!line.trim().isEmpty()) last = line;
    }
    return last;
}

TEST(FrameCss, NextPreviousButtonsMoveTheBodyRuleLastWithRoomBelow) {
    PageFixture fixture = PageFixture::make();
    auto bible = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    auto quiz = fixture.addBook(usfm({u"\\id XXB", u"\\c 1", u"\\p Quiz."}));
    quiz->setBookType(BookType::QUIZ);
    fixture.collection->getStylesInfo().getStyles().addStyle(u"body.single", u"margin-bottom:10px;");
    // Added after body.single, so this rule would normally come later. Finding body.single at the
    // end of the sheet therefore shows that it was moved.
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.q", u"color:olive;");
    common::Features& features = fixture.library->getConfig().getFeatures();
    features.addOrModify(u"show-chapter-next-previous-buttons", u"true");
    // The extra room depends on three things together: the buttons feature, the single pane layout
    // and the kind of book. The loop below takes away one of the last two at a time.
    fixture.library->getConfig().setLayoutMode(LayoutMode::SINGLE_PANE);
    auto writer = frameWriter(fixture);

    String css = writer->getBookCollectionStylesheetCss(fixture.collection, bible, u"", true);
    EXPECT_TRUE(lastRule(css).startsWith(u"body.single ")) << utf8(css);
    // The style asks for 10px and the sheet says 70px, so the room for the buttons goes on the
    // written rule.
    EXPECT_NE(lastRule(css).indexOf(u"margin-bottom: 70px"), -1) << utf8(lastRule(css));

    // The order matters. The quiz is written while the layout is still single pane, so only the
    // book type differs; the layout changes just before the second round, where only the pane mode
    // differs.
    for (const auto& book : {quiz, bible}) {
        if (book == bible) fixture.library->getConfig().setLayoutMode(LayoutMode::TWO_PANE);
        css = writer->getBookCollectionStylesheetCss(fixture.collection, book, u"", true);
        EXPECT_NE(css.indexOf(u"margin-bottom: 10px"), -1) << utf8(css);
        EXPECT_EQ(css.indexOf(u"70px"), -1) << utf8(css);
    }
}

TEST(FrameCss, FullWidthVideosTakeTheBodyMarginsBack) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(usfm({u"\\id MAT", u"\\c 1", u"\\p", u"\\v 1 One."}));
    // The two margins differ on purpose, so a left and right mix-up would be noticed.
    fixture.collection->getStylesInfo().getStyles().addStyle(u"body.single", u"margin-left:5%; margin-right:7%;");
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.video-block", u"text-align:center;");
    fixture.library->getConfig().getFeatures().addOrModify(u"video-full-screen-width", u"true");
    auto writer = frameWriter(fixture);
    String css = writer->getBookCollectionStylesheetCss(fixture.collection, book, u"", true);
    String rule = ruleLine(css, u"div.video-block");
    // The block takes the body's margin with its sign turned, 5% becoming -5%, which stretches it
    // back to the screen edge.
    EXPECT_NE(rule.indexOf(u"margin-left: -5%"), -1) << utf8(rule);
    EXPECT_NE(rule.indexOf(u"margin-right: -7%"), -1) << utf8(rule);
}

TEST(FrameCss, FullStylesheetWithoutACollection) {
    PageFixture fixture = PageFixture::make();
    auto writer = frameWriter(fixture);
    common::Style& body = configStyle(fixture, u"body");
    // Both collection and book may be null. The sheet then comes from the configuration alone.
    String css = writer->getStylesheetCss(nullptr, nullptr, u"");
    String bodyRule = ruleLine(css, u"body");
    EXPECT_NE(bodyRule.indexOf((u"font-size: " + body.getPropertyValue(u"font-size")).view()), -1) << utf8(bodyRule);
    // Interface styles are not page rules.
    EXPECT_EQ(css.indexOf(u"ui.background"), -1);
    EXPECT_EQ(css.indexOf(u"ui.pwa"), -1);
    EXPECT_NE(css.indexOf(u"div.q "), -1);
    // Listed in the order in which they stand in the sheet, since the loop below checks position
    // as well as presence.
    const char16_t* fixed[] = {u"img { max-width: 100%; }", u".txs { display: inline; }",
                               u"* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }",
                               u"span.footnote > a:link { text-decoration: none; }",
                               u"div.chord-line.top-spacing { padding-top: 24px; }"};
    // Starting from -1 makes one comparison do two jobs: a rule that is missing gives -1 and
    // fails, and a rule that is found must lie after the one before it.
    int previous = -1;
    for (const char16_t* rule : fixed) {
        int at = css.indexOf(rule);
        EXPECT_GT(at, previous) << utf8(rule);
        previous = at;
    }
    // The fixed rules follow the configured styles. In CSS a later rule wins over an earlier one
    // of equal weight, so moving them would change which one applies.
    EXPECT_GT(css.indexOf(u"img { max-width"), css.indexOf(u"div.q "));

    // Unresolved colours are variables, defined by the theme rules that end the sheet.
    String vars = writer->getStylesheetCss(nullptr, nullptr, u"", false);
    EXPECT_NE(vars.indexOf(u"var(--"), -1);
    // The last "--" lies beyond the last fixed rule, which places the variable definitions at the
    // end. The sheet with resolved colours has no variable at all, as the next line shows.
    EXPECT_GT(vars.lastIndexOf(u"--"), vars.indexOf(u"div.chord-line.top-spacing"));
    EXPECT_EQ(css.indexOf(u"var(--"), -1);
}

} // namespace
} // namespace rizezivor::pagetest

namespace rizezivor::pagetest {
namespace {

// A writer keeps the style rules it wrote; after any change of what they are written from it
// must write exactly what a new writer writes.
TEST(FrameCss, WarmWriterFollowsEveryChangeOfWhatTheStylesheetIsWrittenFrom) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning."});
    auto& config = fixture.library->getConfig();
    // This writer lives through the whole test and is the one that may hold rules from earlier
    // calls. The writers it is compared with are made new for each check.
    auto warm = frameWriter(fixture);
    auto sheet = [&](FrameTestWriter& writer) { return writer.getStylesheetCss(fixture.collection, book, u"fonts"); };
    String previous = sheet(*warm);
    // Without any change two sheets must be equal. If they differed by themselves, the "not equal"
    // check below would prove nothing.
    ASSERT_EQ(sheet(*warm), previous);
    // Run after each change. The sheet must differ from the previous one, which proves that the
    // change has an effect, and must equal what a new writer produces. The result then becomes the
    // base for the next step, so the changes add up and their order matters.
    auto expectFollowed = [&](const char* change) {
        String now = sheet(*warm);
        EXPECT_NE(now, previous) << change;
        EXPECT_EQ(now, sheet(*frameWriter(fixture))) << change;
        previous = now;
    };

    configStyle(fixture, u"body").addOrModifyDeclaration(u"margin-left", u"31px");
    expectFollowed("declaration of a configured style");
    // No colour of this name is defined yet. The next two steps change what the name stands for
    // while the style itself stays the same, so watching the styles alone would not be enough.
    config.getStyles().addStyle(u"div.cache-test", u"color: CacheTestColor;");
    expectFollowed("added style");
    // The mapping has to be made for the theme in use, or the new colour would not appear in the
    // sheet.
    const String theme = config.getCurrentColorTheme();
    config.getColorDefs().add(u"CacheTestColor")->addColorMapping(theme, u"#111111");
    expectFollowed("added colour definition");
    // The definition keeps its place and its name and only its value changes, so comparing the
    // number of definitions or their names would miss this.
    config.getColorDefs().getFromName(u"CacheTestColor")->updateColorMapping(theme, u"#222222");
    expectFollowed("colour of a definition changed in place");
    // Picks a theme other than the current one, whichever that is, so the step is a real change.
    config.setCurrentColorTheme(theme == common::CommonDefaultColors::SEPIA ? common::CommonDefaultColors::NORMAL
                                                                            : common::CommonDefaultColors::SEPIA);
    expectFollowed("colour theme");
    // Relative to the present size, so the value differs whatever the default is.
    config.setFontSize(config.getFontSize() + 2);
    expectFollowed("text size");
    fixture.collection->getStylesInfo().getStyles().addStyle(u"div.q", u"text-indent: 3em;");
    expectFollowed("style of the collection");
    // A book that uses the defaults adds no settings of its own, so this has to be cleared for its
    // text direction to count.
    book->getStylesInfo().setUseDefaults(false);
    book->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    expectFollowed("text direction of the book");
    auto& features = config.getFeatures();
    // Flips the present value, so the feature changes whether it was on or off to begin with.
    features.setBooleanValue(u"audio-highlight-phrase", !features.hasFeature(u"audio-highlight-phrase"));
    expectFollowed("feature");
}

} // namespace
} // namespace rizezivor::pagetest
