// The named colour getters: one style and property each, merged book over collection over
// app, resolved for the current theme, with the getter's fallback when nothing is found.

#include "ColoursFixture.h"

#include <cstdio>
#include <functional>
#include <vector>

using colourstest::ColoursFixture;
using colourstest::kBlack;
using colourstest::kWhite;
using colourstest::rgb;
using common::String;

namespace {

using BCPtr = std::shared_ptr<app::BookCollection>;

// One row of the table: how to call a getter, where its colour is written and what it gives when
// nothing is found. The table-driven tests loop over the rows, so a new getter is covered by
// adding one.
struct Getter {
    const char* name;
    /// False: the getter takes no collection and reads the current one.
    bool takesCollection;
    // Rows may name the same style, as the text and the background of one button do.
    const char16_t* style;
    // True when the getter reads "background-color", false for "color". It also picks the shift in
    // declarations and expected.
    bool background;
    // A single value, although the fallback of getAudioRepeatTextColor turns white in Dark; that
    // case has its own test below.
    platform::Color fallback;
    // Both kinds of getter under one signature, so the loops can call them alike. A null
    // collection stands for the current one.
    std::function<platform::Color(const app::Vedodurod&, const BCPtr&)> get;
};

// The second argument is dropped, so handing such a getter C02 must not change its answer. The
// lambda captures nothing, which lets the static table outlive the context of a single test.
#define CURRENT(fn) [](const app::Vedodurod& c, const BCPtr&) { return c.fn(); }
// Passes the collection on as it is, null included.
#define GIVEN(fn) [](const app::Vedodurod& c, const BCPtr& bc) { return c.fn(bc); }

// Built on first use and then shared by the tests. "SelectorTab" and "SelectorTabOldName" differ
// only in the method they call, so both must give the same colour.
const std::vector<Getter>& getters() {
    static const std::vector<Getter> rows = {
        {"DrawerBackground", false, u"ui.drawer", true, kBlack, CURRENT(getDrawerBackgroundColor)},
        {"DrawerText", false, u"ui.drawer.item.text", false, kBlack, CURRENT(getDrawerTextColor)},
        {"DrawerIcon", false, u"ui.drawer.item.icon", false, kBlack, CURRENT(getDrawerIconColor)},
        {"AccountMajorText", false, u"ui.user-account.button.major", false, kBlack,
         CURRENT(getUserAccountButtonMajorTextColor)},
        {"AccountMinorText", false, u"ui.user-account.button.minor", false, kBlack,
         CURRENT(getUserAccountButtonMinorTextColor)},
        {"AccountMajorBackground", true, u"ui.user-account.button.major", true, kBlack,
         GIVEN(getUserAccountButtonMajorBackgroundColor_bc)},
        {"BookGroupTitle", true, u"ui.text.book-group-title", false, kBlack, GIVEN(getBookGroupTitleColor_bc)},
        {"ChapterButton", true, u"ui.button.chapter-number", false, kBlack, GIVEN(getChapterButtonColor_bc)},
        {"ChapterButtonBackground", true, u"ui.button.chapter-number", true, kBlack,
         GIVEN(getChapterButtonBackgroundColor_bc)},
        {"IntroductionButtonBackground", true, u"ui.button.chapter-intro", true, kBlack,
         GIVEN(getIntroductionButtonBackgroundColor_bc)},
        {"FootnoteBackground", true, u"body.footnote", true, kBlack, GIVEN(getFootnoteBackgroundColor_bc)},
        {"SearchInfoPanel", true, u"ui.search.info-panel", false, kBlack, GIVEN(getSearchInfoPanelColor_bc)},
        {"SearchCheckboxLabel", true, u"ui.search.checkbox", false, kBlack, GIVEN(getSearchCheckboxLabelColor_bc)},
        {"SearchEntryText", true, u"ui.search.entry-text", false, kBlack, GIVEN(getSearchEntryTextColor_bc)},
        {"SearchButtonBackground", true, u"ui.search.button", true, kBlack, GIVEN(getSearchButtonBackgroundColor_bc)},
        {"SearchButton", true, u"ui.search.button", false, kBlack, GIVEN(getSearchButtonColor_bc)},
        {"LayoutTabBackground", true, u"ui.layouts.tabs", true, kBlack, GIVEN(getLayoutTabBackgroundColor_bc)},
        {"LayoutTab", true, u"ui.layouts.tabs", false, kBlack, GIVEN(getLayoutTabColor_bc)},
        {"LayoutText", true, u"body", false, kBlack, GIVEN(getLayoutTextColor_bc)},
        {"SelectorTabBackground", true, u"ui.selector.tabs", true, kBlack, GIVEN(getSelectorTabBackgroundColor_bc)},
        {"SelectorTab", true, u"ui.selector.tabs", false, kBlack, GIVEN(getSelectorTabColor_bc)},
        {"SelectorTabOldName", true, u"ui.selector.tabs", false, kBlack, GIVEN(getSelectorTabColor)},
        {"AudioButton", true, u"ui.bar.audio.icon", false, kBlack, GIVEN(getAudioButtonColor_bc)},
        {"AudioPlayButton", true, u"ui.bar.audio.play.icon", false, kBlack, GIVEN(getAudioPlayButtonColor_bc)},
        {"AudioRepeatHintBackground", false, u"ui.bar.audio.hint.text", true, kWhite,
         CURRENT(getAudioRepeatHintBackgroundColor)},
        {"AudioRepeatText", false, u"ui.bar.audio.hint.text", false, kBlack, CURRENT(getAudioRepeatTextColor)},
        {"SongTitle", false, u"ui.song.title", false, kBlack, CURRENT(getSongTitleTextColor)},
        {"SongNumber", false, u"ui.song.number", false, kBlack, CURRENT(getSongNumberTextColor)},
        {"Title", false, u"ui.screen-title", false, kBlack, CURRENT(getTitleColor)},
    };
    return rows;
}

#undef CURRENT
#undef GIVEN

/// The row's property set to a colour: "#RRGGBB" for "color", and one more in each channel
/// for "background-color", so that a getter reading the other property of its style shows.
/// Rows sharing a style each add their own property to it.
String declarations(const Getter& row, int red, int green, int blue) {
    // For 0x10, 0x20, 0x30 a "color" row gives "#102030" and a "background-color" row "#112131".
    const int shift = row.background ? 1 : 0;
    // Room for "#", six digits and the closing zero. A channel above 0xFF would need a third digit
    // and cut the text short; the highest used here is 0xF0 + 1.
    char hex[8];
    std::snprintf(hex, sizeof hex, "#%02X%02X%02X", red + shift, green + shift, blue + shift);
    return String::fromUtf8(std::string(row.background ? "background-color: " : "color: ") + hex);
}

// Must shift in step with declarations: the tests hand both the same three numbers, one to write
// the text and the other to get the colour it should turn into.
platform::Color expected(const Getter& row, int red, int green, int blue) {
    const int shift = row.background ? 1 : 0;
    return rgb(red + shift, green + shift, blue + shift);
}

}  // namespace

class NamedColoursTest : public ColoursFixture {};

// Adds no style, so both calls run through all levels without a find. Asking for C02 must not
// change the fallback.
TEST_F(NamedColoursTest, FallbackWhenNoStyleHasTheName) {
    for (const auto& row : getters()) {
        EXPECT_EQ(row.get(*context, nullptr), row.fallback) << row.name;
        EXPECT_EQ(row.get(*context, secondBC), row.fallback) << row.name;
    }
}

TEST_F(NamedColoursTest, AppStyleAnswersEveryCollection) {
    // All styles are in place before the first getter is called. Where two rows share a style, a
    // background getter that reads the wrong property gives #102030 instead of #112131.
    for (const auto& row : getters()) appStyle(row.style, declarations(row, 0x10, 0x20, 0x30));
    for (const auto& row : getters()) {
        EXPECT_EQ(row.get(*context, nullptr), expected(row, 0x10, 0x20, 0x30)) << row.name;
        EXPECT_EQ(row.get(*context, secondBC), expected(row, 0x10, 0x20, 0x30)) << row.name;
    }
}

// Style x collection override: the given collection's style wins for that collection only;
// getters without a collection read the current one (C01).
TEST_F(NamedColoursTest, CollectionStyleOverridesTheAppStyle) {
    // Each level has its own range of numbers, so a wrong colour tells where it came from: 0x10 is
    // the app, 0x40 is C01 and 0x70 is C02.
    for (const auto& row : getters()) {
        appStyle(row.style, declarations(row, 0x10, 0x20, 0x30));
        collectionStyle(*first, row.style, declarations(row, 0x40, 0x50, 0x60));
        collectionStyle(*second, row.style, declarations(row, 0x70, 0x80, 0x90));
    }
    for (const auto& row : getters()) {
        EXPECT_EQ(row.get(*context, nullptr), expected(row, 0x40, 0x50, 0x60)) << row.name << ": current collection C01";
        if (row.takesCollection) {
            EXPECT_EQ(row.get(*context, secondBC), expected(row, 0x70, 0x80, 0x90)) << row.name << ": given C02";
            // Naming the current collection must give the same answer as passing null.
            EXPECT_EQ(row.get(*context, firstBC), expected(row, 0x40, 0x50, 0x60)) << row.name << ": given C01";
        } else {
            EXPECT_EQ(row.get(*context, secondBC), expected(row, 0x40, 0x50, 0x60)) << row.name << ": always current";
        }
    }
}

// Book override: the collection's current book wins unless its styles use the defaults.
TEST_F(NamedColoursTest, CurrentBookStyleOverridesUnlessItUsesTheDefaults) {
    for (const auto& row : getters()) {
        appStyle(row.style, declarations(row, 0x10, 0x20, 0x30));
        collectionStyle(*first, row.style, declarations(row, 0x40, 0x50, 0x60));
    }
    // Both books belong to C01 and get styles of their own; the flag decides whether those styles
    // count.
    auto own = std::make_shared<app::Book>(u"C01", context, first->addBook(u"GEN"));
    own->getLibBook()->getStylesInfo().setUseDefaults(false);
    auto deferring = std::make_shared<app::Book>(u"C01", context, first->addBook(u"EXO"));
    deferring->getLibBook()->getStylesInfo().setUseDefaults(true);
    for (const auto& row : getters()) {
        // 0xA0 marks the book with its own styles and 0xD0 the one that defers. No expectation
        // below uses 0xD0, because that book's styles must be passed over.
        own->getLibBook()->getStylesInfo().getStyles().addStyle(row.style, declarations(row, 0xA0, 0xB0, 0xC0));
        deferring->getLibBook()->getStylesInfo().getStyles().addStyle(row.style, declarations(row, 0xD0, 0xE0, 0xF0));
    }
    firstBC->updateCurrentBook(own);
    for (const auto& row : getters()) {
        EXPECT_EQ(row.get(*context, nullptr), expected(row, 0xA0, 0xB0, 0xC0)) << row.name;
        if (row.takesCollection) {
            // The book is taken from the collection asked for, so the current book of C01 must not
            // colour C02.
            EXPECT_EQ(row.get(*context, secondBC), expected(row, 0x10, 0x20, 0x30))
                << row.name << ": C02 has no current book and only the app's style";
        }
    }
    // Takes the place of the first book in the same collection. The lookup must then go on to
    // C01's 0x40 and not drop straight to the app's 0x10.
    firstBC->updateCurrentBook(deferring);
    for (const auto& row : getters()) {
        EXPECT_EQ(row.get(*context, nullptr), expected(row, 0x40, 0x50, 0x60)) << row.name << ": book uses the defaults";
    }
}

// Theme: a value naming a colour definition resolves per theme; the next call sees a switch.
TEST_F(NamedColoursTest, ColourDefinitionNamesFollowTheCurrentTheme) {
    colourDef(u"Accent", {{u"Normal", u"#111111"}, {u"Sepia", u"#222222"}, {u"Dark", u"#EEEEEE"}});
    for (const auto& row : getters()) {
        // Both properties name the same definition, so there is no shift here and one expected
        // colour serves all rows.
        appStyle(row.style, String(row.background ? u"background-color: Accent" : u"color: Accent"));
    }
    // Normal comes round again at the end, so a colour kept from an earlier theme would show.
    const std::pair<const char16_t*, platform::Color> themes[] = {
        {u"Normal", rgb(0x11, 0x11, 0x11)}, {u"Dark", rgb(0xEE, 0xEE, 0xEE)},
        {u"Sepia", rgb(0x22, 0x22, 0x22)}, {u"Normal", rgb(0x11, 0x11, 0x11)}};
    // Inside this loop the name expected is the colour of the pair and hides the function of that
    // name.
    for (const auto& [theme, expected] : themes) {
        config().setCurrentColorTheme(theme);
        for (const auto& row : getters()) {
            EXPECT_EQ(row.get(*context, nullptr), expected) << row.name << " in " << String(theme).toUtf8();
        }
    }
}

// The first part sets no style, so its answers are fallbacks. The theme name is compared exactly:
// "dark" gives black, just as the unknown "Charcoal" does.
TEST_F(NamedColoursTest, AudioRepeatTextFallbackFollowsTheDarkTheme) {
    const std::pair<const char16_t*, platform::Color> cases[] = {
        {u"Normal", kBlack}, {u"Sepia", kBlack}, {u"Dark", kWhite}, {u"dark", kBlack}, {u"Charcoal", kBlack}};
    for (const auto& [theme, expected] : cases) {
        config().setCurrentColorTheme(theme);
        EXPECT_EQ(context->getAudioRepeatTextColor(), expected) << String(theme).toUtf8();
        EXPECT_EQ(context->getAudioRepeatHintBackgroundColor(), kWhite) << String(theme).toUtf8();
    }
    appStyle(u"ui.bar.audio.hint.text", u"color: #123456");
    // In Dark the fallback would be white, so #123456 can only have come from the style.
    config().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(context->getAudioRepeatTextColor(), rgb(0x12, 0x34, 0x56)) << "a set colour beats the fallback";
}

TEST_F(NamedColoursTest, BorderColourFallsBackToGrey) {
    // With no style in place the answer is grey, unlike the black that most getters in the table
    // fall back to.
    EXPECT_EQ(context->getBorderColorFromStyle_bc(u"ui.search.button", nullptr), colourstest::kGrey);
    appStyle(u"ui.search.button", u"border-color: #010203");
    collectionStyle(*second, u"ui.search.button", u"border-color: #040506");
    // Null stands for C01, which has no such style, so the app's border colour answers; C02 below
    // has its own.
    EXPECT_EQ(context->getBorderColorFromStyle_bc(u"ui.search.button", nullptr), rgb(1, 2, 3));
    EXPECT_EQ(context->getBorderColorFromStyle_bc(u"ui.search.button", secondBC), rgb(4, 5, 6));
}
