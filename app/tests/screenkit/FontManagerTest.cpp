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

TEST_F(FontManagerTest, FontSizeForStyleReadsPointsAndFallsBackOnAnythingElse) {
    struct Case {
        const char16_t* declared;
        bool relative;
        double expected;
    };
    const Case cases[] = {
        {u"font-size: 18", false, 18},     {u"font-size: 18pt", false, 18},   {u"font-size: 16.5px", false, 16.5},
        {u"font-size: 150%", true, 30},    {u"font-size: 150%", false, 20},   {u"font-size: large", false, 20},
        {u"font-size: -4", false, 20},     {u"font-size: 0", false, 20},      {u"font-size: 1e999", false, 20},
        {u"font-size: nan", false, 20},    {u"font-size: 18ptx", false, 20},  {u"color: #000000", false, 20},
    };
    for (const Case& c : cases) {
        declare(c.declared);
        const double size = fonts->getFontSizeForStyle(u"ui.selector.book", 20, nullptr, nullptr, c.relative);
        EXPECT_TRUE(std::isfinite(size));
        EXPECT_DOUBLE_EQ(size, c.expected) << common::String(c.declared).toUtf8() << (c.relative ? " relative" : "");
    }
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
