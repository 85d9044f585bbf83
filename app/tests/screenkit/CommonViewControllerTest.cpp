#include "books/Book.h"
#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/FontManager.h"
#include "../support/ScreensFixture.h"
#include "common/numbers/NumeralSystem.h"
#include "platform/ui/NavigationController.h"
#include "platform/web/FakeWebView.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Reference.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>

using screenstest::ScreensFixture;

namespace {

/// Answers fixed font names, as the app's resolver would after registering fonts.
class FixedFontManager : public app::FontManager {
public:
    common::String menuFont;
    common::String familyFont;
    common::String getUIMenuFontName(const std::shared_ptr<app::BookCollection>&) override { return menuFont; }
    common::String getFontNameForFamily(const common::String&, const std::optional<common::String>&,
                                        const std::optional<common::String>&) override {
        return familyFont;
    }
};

constexpr const char16_t* kKnownFont = u"DejaVu Sans";

bool knownFontInstalled() { return platform::Font::make(kKnownFont, 18).has_value(); }

}  // namespace

class CommonViewControllerTest : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        fonts = std::make_shared<FixedFontManager>();
        context->setFontManager(fonts);
    }
    std::shared_ptr<FixedFontManager> fonts;
};

TEST_F(CommonViewControllerTest, NeedsTheApplicationContext) {
    app::Vedodurod::setSharedInstance(nullptr);
    EXPECT_THROW(app::CommonViewController(), std::logic_error);
}

TEST_F(CommonViewControllerTest, IsURLLinkAcceptsExactlyHttpAndHttps) {
    struct Case {
        const char16_t* text;
        bool link;
    };
    const Case cases[] = {
        {u"https://example.org/page", true},
        {u"http://example.org", true},
        {u"HTTPS://example.org", false},
        {u"Http://example.org", false},
        {u"mailto:someone@example.org", false},
        {u"tel:+15551234", false},
        {u"ftp://example.org", false},
        {u"", false},
        {u"example.org/page", false},
        {u"https://exa mple.org", false},
        {u"https://example.org/%zz", false},
    };
    app::CommonViewController screen;
    for (const Case& c : cases) {
        EXPECT_EQ(screen.isURLLink(c.text), c.link) << common::String(c.text).toUtf8();
    }
}

TEST_F(CommonViewControllerTest, AudioSectionReferenceText) {
    struct Case {
        int chapter;
        const char16_t* verses;
        int toChapter;
        int toVerse;
        std::optional<std::u16string> text;
    };
    const Case cases[] = {
        {3, u"", 3, 0, u"3"},
        {3, u"16-18", 3, 0, u"3:16-18"},
        {3, u"", 4, 0, u"3-4"},
        {3, u"16", 4, 2, u"3:16-4:2"},
        {0, u"", 0, 0, std::nullopt},
    };
    app::CommonViewController screen;
    for (const Case& c : cases) {
        auto reference = std::make_shared<rizezivor::Reference>(u"JHN", c.chapter, c.verses);
        if (c.toChapter != c.chapter) reference->setToChapter(c.toChapter);
        if (c.toVerse > 0) reference->setToVerse(c.toVerse);
        rizezivor::AudioSection section(reference);
        auto text = screen.getAudioSectionReferenceText(section, nullptr);
        ASSERT_EQ(text.has_value(), c.text.has_value()) << c.chapter << " " << common::String(c.verses).toUtf8();
        if (c.text) {
            EXPECT_EQ(*text, common::String(*c.text));
        }
    }
    EXPECT_FALSE(screen.getAudioSectionReferenceText(rizezivor::AudioSection(), nullptr)) << "no reference";
}

TEST_F(CommonViewControllerTest, AudioSectionReferenceTextUsesTheBooksDigits) {
    second->getStylesInfo().setNumeralSystem(common::NumeralSystem::EASTERN_ARABIC);
    auto libBook = second->addBook(common::String(u"JHN"));
    makeContext();
    app::CommonViewController screen;
    auto book = std::make_shared<app::Book>(u"C02", context, libBook);
    auto reference = std::make_shared<rizezivor::Reference>(u"JHN", 3, u"16-18");
    auto text = screen.getAudioSectionReferenceText(rizezivor::AudioSection(reference), book);
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, common::String(u"\u0663:\u0661\u0666-\u0661\u0668"));

    // A book whose collection the manager does not know keeps Western digits.
    auto stray = std::make_shared<app::Book>(u"C99", context, libBook);
    EXPECT_EQ(*screen.getAudioSectionReferenceText(rizezivor::AudioSection(reference), stray),
              common::String(u"3:16-18"));
}

TEST_F(CommonViewControllerTest, AppearingStylesTheNavigationBar) {
    auto screen = std::make_shared<app::CommonViewController>();
    auto navigation = platform::NavigationController::create();
    navigation->pushViewController(screen, false);  // appears: the bar is styled

    const auto& bar = navigation->navigationBar();
    const platform::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    EXPECT_FALSE(bar.translucent);
    EXPECT_EQ(bar.tintColor, red);
    EXPECT_TRUE(bar.standardAppearance.opaqueBackground);
    EXPECT_EQ(bar.standardAppearance.backgroundColor, blue);
    EXPECT_EQ(bar.standardAppearance.plainButtonTitleAttributes.foregroundColor, red);
    EXPECT_EQ(bar.standardAppearance.doneButtonTitleAttributes.foregroundColor, red);
    EXPECT_EQ(bar.standardAppearance.titleTextAttributes.foregroundColor, green);
    EXPECT_EQ(bar.scrollEdgeAppearance, bar.standardAppearance);
    EXPECT_EQ(bar.titleTextAttributes.foregroundColor, green) << "stored on the bar";

    // Outside a navigation controller nothing happens.
    app::CommonViewController alone;
    alone.updateBarTheme();
    alone.backButtonPressedReturn();
}

TEST_F(CommonViewControllerTest, BarTintFallsBackToWhiteAndBackgroundToBlack) {
    library->getConfig().getStyles().getStyle(u"ui.bar.action")->setDeclarations(u"");
    auto screen = std::make_shared<app::CommonViewController>();
    auto navigation = platform::NavigationController::create(screen);
    screen->updateBarTheme();
    EXPECT_EQ(navigation->navigationBar().tintColor, platform::Color::white());
    EXPECT_EQ(navigation->navigationBar().standardAppearance.backgroundColor, platform::Color::black());
}

TEST_F(CommonViewControllerTest, TitleAttributesAreNotRecomputedOnceTheBarHasThem) {
    auto firstScreen = std::make_shared<app::CommonViewController>();
    auto navigation = platform::NavigationController::create();
    navigation->pushViewController(firstScreen, false);
    const platform::Color green{0, 1, 0, 1};
    ASSERT_EQ(navigation->navigationBar().titleTextAttributes.foregroundColor, green);

    // The selector colour changes (another collection or theme); the bar keeps its title look,
    // while its background follows the change.
    library->getConfig().getStyles().getStyle(u"ui.selector.tabs")->setDeclarations(u"color: #FFFFFF");
    library->getConfig().getStyles().getStyle(u"ui.bar.action")->setDeclarations(u"background-color: #000000");
    navigation->pushViewController(std::make_shared<app::CommonViewController>(), false);
    EXPECT_EQ(navigation->navigationBar().standardAppearance.titleTextAttributes.foregroundColor, green);
    EXPECT_EQ(navigation->navigationBar().standardAppearance.backgroundColor, platform::Color::black());

    // A fresh bar takes the new colour.
    auto other = platform::NavigationController::create();
    other->pushViewController(std::make_shared<app::CommonViewController>(), false);
    EXPECT_EQ(other->navigationBar().titleTextAttributes.foregroundColor, platform::Color::white());
}

TEST_F(CommonViewControllerTest, TitleFontGoesToTheRightBarButtonToo) {
    if (!knownFontInstalled()) GTEST_SKIP() << "the font DejaVu Sans is not installed";
    fonts->menuFont = kKnownFont;
    auto withButton = std::make_shared<app::CommonViewController>();
    withButton->navigationItem().rightBarButtonItem = std::make_shared<platform::BarButtonItem>();
    auto navigation = platform::NavigationController::create(withButton);
    auto attributes = withButton->setNavBarAttributes();
    ASSERT_TRUE(attributes.font);
    EXPECT_EQ(attributes.font->size, 18);
    EXPECT_EQ(navigation->navigationBar().titleTextAttributes.font, attributes.font);
    const auto& right = withButton->navigationItem().rightBarButtonItem->titleAttributes;
    EXPECT_EQ(right.font, attributes.font);
    EXPECT_FALSE(right.foregroundColor) << "the button gets the font alone";

    // A name no font answers to leaves the font out.
    fonts->menuFont = u"No Such Font Family 7";
    auto plain = std::make_shared<app::CommonViewController>();
    auto other = platform::NavigationController::create(plain);
    EXPECT_FALSE(plain->setNavBarAttributes().font);
    EXPECT_TRUE(other->navigationBar().titleTextAttributes.foregroundColor);
}

TEST_F(CommonViewControllerTest, SetLabelFont) {
    first->getStylesInfo().setTextFontFamily(u"DejaVu Serif");
    app::CommonViewController screen;
    struct Case {
        const char16_t* name;
        bool changes;
    };
    for (const Case& c : {Case{u"", false}, Case{u"No Such Font Family 7", false}, Case{kKnownFont, true}}) {
        if (c.changes && !knownFontInstalled()) continue;
        fonts->familyFont = c.name;
        platform::Label label;
        screen.setLabelFont(label, u"bold", std::nullopt);
        EXPECT_EQ(label.font.has_value(), c.changes) << common::String(c.name).toUtf8();
        if (label.font) {
            EXPECT_EQ(label.font->size, 17);
        }
    }
    // No family in the collection's styles: nothing is asked.
    first->getStylesInfo().setTextFontFamily(u"");
    fonts->familyFont = kKnownFont;
    platform::Label label;
    screen.setLabelFont(label, std::nullopt, std::nullopt);
    EXPECT_FALSE(label.font);
}

TEST_F(CommonViewControllerTest, CopyLockRunsTwoScriptsInOrder) {
    app::CommonViewController screen;
    platform::FakeWebView web;
    screen.setCopyPasteMenuOption(&web);
    ASSERT_EQ(web.scripts().size(), 2u);
    EXPECT_EQ(web.scripts()[0], common::String(u"document.documentElement.style.webkitUserSelect='none';"));
    EXPECT_EQ(web.scripts()[1], common::String(u"document.documentElement.style.webkitTouchCallout='none';"));
    screen.setCopyPasteMenuOption(nullptr);  // no view: nothing to do, no failure
}

TEST_F(CommonViewControllerTest, CustomBackButtonReplacesTheLeftItems) {
    auto root = std::make_shared<app::CommonViewController>();
    auto screen = std::make_shared<app::CommonViewController>();
    auto navigation = platform::NavigationController::create(root);
    navigation->pushViewController(screen, false);
    screen->navigationItem().leftBarButtonItems = {std::make_shared<platform::BarButtonItem>(),
                                                   std::make_shared<platform::BarButtonItem>()};
    // The screen keeps the button: its action holds the screen weakly.
    std::weak_ptr<app::CommonViewController> weakScreen = screen;
    auto button = screen->setCustomBackButton([weakScreen] {
        if (auto strong = weakScreen.lock()) strong->backButtonPressedReturn();
    });
    ASSERT_TRUE(button);
    EXPECT_TRUE(screen->navigationItem().hidesBackButton);
    ASSERT_EQ(screen->navigationItem().leftBarButtonItems.size(), 1u);
    const auto& item = *screen->navigationItem().leftBarButtonItems.front();
    EXPECT_EQ(item.accessibilityIdentifier, "CustomBackButton");
    EXPECT_EQ(item.customView, button);
    EXPECT_FALSE(item.hidesSharedBackground);
    EXPECT_EQ(button->frame, (platform::Rect{0, 0, 30, 30}));
    EXPECT_EQ(button->type, platform::Button::Type::Custom);
    EXPECT_FALSE(button->image) << "no picture resource: a button without a picture";

    button->tap();
    EXPECT_EQ(navigation->topViewController(), root);
}
