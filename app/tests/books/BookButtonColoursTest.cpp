// The colours of a book's selector button: the merged book-button style (book over collection
// over app), the subgroup colours of a grid, and the fallbacks.

#include "BookAudioTestSupport.h"

#include "common/config/color/ColorDef.h"
#include "common/config/color/ColorDefs.h"
#include "common/config/style/Styles.h"
#include "platform/ui/Color.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/StylesInfo.h"

namespace {

using bookaudiotest::AudioBookFixture;
using common::String;

// Splits 0xRRGGBB into three parts from 0 to 1 with full opacity: 0x336699 gives 51/255 = 0.2,
// 102/255 = 0.4 and 153/255 = 0.6.
platform::Color rgb(std::uint32_t value) {
    return {((value >> 16) & 0xff) / 255.0, ((value >> 8) & 0xff) / 255.0, (value & 0xff) / 255.0, 1};
}

// Starts each test without styles and with just two themes, "Normal" being current, so that a
// colour can come only from what the test adds or from a fallback.
class BookButtonColours : public AudioBookFixture {
protected:
    void SetUp() override {
        AudioBookFixture::SetUp();
        // The book knows its collection by id alone and finds it through the book manager, so
        // without this the collection's styles could not take part.
        registerCollection();
        auto& cfg = library->getConfig();
        cfg.getStyles().clear();
        cfg.getColorThemes().clear();
        cfg.addColorTheme(u"Normal", true);
        cfg.addColorTheme(u"Dark");
        cfg.setCurrentColorTheme(u"Normal");
        book = namedBook("GEN", "Genesis", "Gn");
    }
    void grid() { setAppFeature(rizezivor::RizezivorFeatureName::BOOK_SELECTION, u"grid"); }
    void appStyle(const char16_t* name, const char16_t* declarations) {
        library->getConfig().getStyles().addStyle(name, declarations);
    }
    // Gives a subgroup one colour for each of the two themes; which of them applies is decided by
    // the theme current when the colour is asked for.
    void subgroupColour(const char16_t* subgroup, const char16_t* normal, const char16_t* dark) {
        auto def = library->getConfig().getBookColorDefs().add(subgroup);
        def->addColorMapping(u"Normal", normal);
        def->addColorMapping(u"Dark", dark);
    }

    std::shared_ptr<app::Book> book;
};

// The same book object answers both times, so the choice between the list and the grid style is
// made at each call and not when the book is constructed.
TEST_F(BookButtonColours, BackgroundOfListAndGrid) {
    appStyle(u"ui.button.book-list", u"background-color: #336699;");
    appStyle(u"ui.button.book-grid", u"background-color: #112233;");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x336699)) << "a list by default";
    grid();
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x112233));
}

// The first two rows differ in nothing but the hash, which shows that the hash alone decides
// between the colour and the grey 0xe8e8e8.
TEST_F(BookButtonColours, BackgroundValueWithoutHashIsGrey) {
    struct Case {
        const char16_t* declarations;  // of ui.button.book-list; null: no style
        std::uint32_t expected;
    };
    const Case cases[] = {
        {u"background-color: #336699;", 0x336699},
        {u"background-color: 336699;", 0xe8e8e8},
        {u"color: #000000;", 0xe8e8e8},  // no background at all
        {nullptr, 0xe8e8e8},
    };
    for (const auto& c : cases) {
        library->getConfig().getStyles().clear();
        if (c.declarations) appStyle(u"ui.button.book-list", c.declarations);
        EXPECT_EQ(book->getBackgroundColor(), rgb(c.expected)) << (c.declarations ? String(c.declarations).toUtf8() : "");
    }
}

// Each nearer level replaces the one before it: 0x111111 from the app, 0x333333 from the
// collection, 0x444444 from the book. Turning the defaults on again leaves the book's style stored
// but passes over it.
TEST_F(BookButtonColours, CollectionAndBookStylesOverrideTheApp) {
    appStyle(u"ui.button.book-list", u"background-color: #111111; color: #222222;");
    collection->getStylesInfo().getStyles().addStyle(u"ui.button.book-list", u"background-color: #333333;");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x333333));
    book->getLibBook()->getStylesInfo().setUseDefaults(false);
    book->getLibBook()->getStylesInfo().getStyles().addStyle(u"ui.button.book-list", u"background-color: #444444;");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x444444));
    book->getLibBook()->getStylesInfo().setUseDefaults(true);
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x333333)) << "a book that uses the defaults has no say";
}

TEST_F(BookButtonColours, SubgroupColourInAGridOnly) {
    appStyle(u"ui.button.book-list", u"background-color: #336699;");
    // List and grid get the same colour here, so any other result below must stem from the
    // subgroup and not from the change of style.
    appStyle(u"ui.button.book-grid", u"background-color: #336699;");
    subgroupColour(u"Law", u"#aa0000", u"#550000");
    // Both themes get the name, because the theme is already "Dark" when this subgroup is tried.
    subgroupColour(u"Named", u"red", u"red");
    book->getLibBook()->setSubGroup(u"Law");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x336699)) << "a list ignores subgroup colours";
    grid();
    EXPECT_EQ(book->getBackgroundColor(), rgb(0xaa0000));
    library->getConfig().setCurrentColorTheme(u"Dark");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x550000)) << "the current theme's colour";
    book->getLibBook()->setSubGroup(u"Named");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0xe8e8e8)) << "a name is taken as written: grey";
    // A subgroup without a definition falls through to the button style, whereas one defined with
    // an unusable colour ends at grey and never reaches the style.
    book->getLibBook()->setSubGroup(u"Unknown");
    EXPECT_EQ(book->getBackgroundColor(), rgb(0x336699)) << "no definition: the style's colour";
}

// The list style's 0x010203 is never returned, not even while the selector is a list. Without a
// grid style the text is black.
TEST_F(BookButtonColours, TextColourAlwaysFromTheGridStyle) {
    appStyle(u"ui.button.book-list", u"color: #010203;");
    EXPECT_EQ(book->getColor(), platform::Color::black()) << "no grid style: black";
    appStyle(u"ui.button.book-grid", u"color: #336699;");
    EXPECT_EQ(book->getColor(), rgb(0x336699));
    grid();
    EXPECT_EQ(book->getColor(), rgb(0x336699));
}

}  // namespace
