#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "pages/RizezivorPageViewController.h"
#include "screenkit/FontManager.h"
#include "../support/ScreensFixture.h"
#include "common/config/style/Styles.h"
#include "platform/ui/Font.h"
#include "rizezivor/config/StylesInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

using screenstest::ScreensFixture;

namespace {

constexpr const char16_t* kDejaVuFont = u"DejaVu Sans";

class FontManagerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        fonts.emplace(&context->getConfig());
    }

    std::optional<app::FontManager> fonts;

    void declare(const char16_t* declarations) {
        library->getConfig().getStyles().getOrAddStyle(u"ui.selector.book")->setDeclarations(declarations);
    }
    std::shared_ptr<app::BookCollection> collection() { return context->getBookManager().getCurrentBookCollection(); }
};

// Sizes are whole points: the digits of the value taken together, the default for none or 0,
// and the interface language's relative size applied (truncated) only when asked, and only
// when it is above 0.
TEST_F(FontManagerTest, FontSizeForStyleTakesTheDigitsAndScalesByTheInterfaceLanguage) {
    struct Case {
        const char16_t* declared;
        int percent;  // the interface language's relative size; 0 for no interface language
        bool relative;
        double expected;
    };
    const Case cases[] = {
        {u"font-size: 18px", 0, true, 18},   {u"font-size: 1.5em", 0, true, 15},  {u"font-size: 0", 0, true, 20},
        {u"font-size: large", 0, true, 20},  {u"color: #000000", 0, true, 20},    {u"font-size: 17", 115, true, 19},
        {u"font-size: 20", 90, true, 18},    {u"font-size: 20", 90, false, 20},   {u"font-size: 20", 100, true, 20},
        {u"color: #000000", 150, true, 30},  {u"font-size: 20", 0, true, 20},     {u"font-size: 20", -50, true, 20},
    };
    auto& config = library->getConfig();
    auto language = config.addInterfaceLanguage(u"fr");
    for (const Case& c : cases) {
        declare(c.declared);
        config.getTranslationMappings().setLanguage(c.percent == 0 ? u"en" : u"fr");
        language->setFontRelativeSize(c.percent);
        const double size = fonts->getFontSizeForStyle(u"ui.selector.book", 20, nullptr, nullptr, c.relative);
        EXPECT_DOUBLE_EQ(size, c.expected) << common::String(c.declared).toUtf8() << " at " << c.percent << "%"
                                           << (c.relative ? "" : " not relative");
    }
    config.getTranslationMappings().setLanguage(u"en");
    EXPECT_DOUBLE_EQ(fonts->getFontSizeForStyle(u"no.such.style", 20, nullptr, nullptr, false), 20);
}

TEST_F(FontManagerTest, TheCollectionsOwnStyleComesBeforeThePublications) {
    declare(u"font-size: 18");
    auto current = collection();
    ASSERT_TRUE(current);
    current->getStylesInfo().getStyles().addStyle(u"ui.selector.book", u"font-size: 24");
    EXPECT_DOUBLE_EQ(fonts->getFontSizeForStyle(u"ui.selector.book", 20, current, nullptr, false), 24);
    EXPECT_DOUBLE_EQ(fonts->getFontSizeForStyle(u"ui.selector.book", 20, nullptr, nullptr, false), 18);
}

TEST_F(FontManagerTest, BookSelectorFontIsEmptyWithoutAKnownFamily) {
    EXPECT_EQ(fonts->getBookSelectorFontName(collection()), u"");
    declare(u"font-family: No Such Family Anywhere");
    EXPECT_EQ(fonts->getBookSelectorFontName(collection()), u"");
    if (!platform::Font::make(kDejaVuFont, 12)) GTEST_SKIP() << "DejaVu Sans is not installed";
    declare(u"font-family: DejaVu Sans");
    EXPECT_EQ(fonts->getBookSelectorFontName(collection()), kDejaVuFont);
}

// The subtitle of a chapter page takes the book selector's font and size; without a font for
// that style it keeps the one it has.
TEST_F(FontManagerTest, TheSubtitleViewGetsTheBookSelectorsFont) {
    context->setFontManager(std::make_shared<app::FontManager>(&context->getConfig()));
    auto page = std::make_shared<app::RizezivorPageViewController>();
    platform::Label subtitle;
    subtitle.font = platform::Font{u"Keep", 11};
    page->setViewFont(&subtitle);
    EXPECT_EQ(subtitle.font, (platform::Font{u"Keep", 11}));
    page->setViewFont(nullptr);

    if (!platform::Font::make(kDejaVuFont, 12)) GTEST_SKIP() << "DejaVu Sans is not installed";
    declare(u"font-family: DejaVu Sans; font-size: 26");
    page->setViewFont(&subtitle);
    EXPECT_EQ(subtitle.font, (platform::Font{kDejaVuFont, 26}));
    declare(u"font-family: DejaVu Sans");
    page->setViewFont(&subtitle);
    EXPECT_EQ(subtitle.font, (platform::Font{kDejaVuFont, 20})) << "20 points when the style gives no size";
}

}  // namespace
