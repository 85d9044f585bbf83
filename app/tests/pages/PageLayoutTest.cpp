// A chapter page's layout over the sample publication: pane 2 and the divider sized from the
// lower-pane share on a phone (by its size class) and on the desktop (a tablet, by the page's
// proportions), the closed second pane, the pane factory and the kind of each pane, web views
// made only for panes with something to show, the collection buttons, the theme, the page
// border against the panes' own, and size changes.
#include "../support/ChapterPageFixture.h"

#include "ApplicationCommon/Models/Setting.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "screenkit/ReadingScreenColorTheme.h"
#include "context/RizezivorSetting.h"
#include "context/RizezivorSettings.h"
#include "webpanes/QuizPaneViewController.h"
#include "common/appdef/AppConfig.h"
#include "common/media/BorderImages.h"
#include "common/media/BorderPosition.h"
#include "common/media/ImageOrientation.h"
#include "common/settings/UserPreferenceSetting.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/config/StyleName.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"

#include <optional>
#include <string>

namespace {

using app::RizezivorPageViewController;
using PaneType = RizezivorPageViewController::PaneType;
using testsupport::ChapterPageFixture;
using testsupport::TestPage;

const app::TraitCollection kPhonePortrait{app::InterfaceIdiom::Phone, app::SizeClass::Compact, app::SizeClass::Regular};
const app::TraitCollection kPhoneLandscape{app::InterfaceIdiom::Phone, app::SizeClass::Regular, app::SizeClass::Compact};
const app::TraitCollection kDesktop{app::InterfaceIdiom::Pad, app::SizeClass::Regular, app::SizeClass::Regular};

class PageLayoutTest : public ChapterPageFixture {
protected:
    void TearDown() override {
        context()->setLowerPanePercent_percent_setPref(0.5, false);
        context()->rightToLeftInterface = false;
        app::Storyboard::registerScene(app::Constants::RizezivorPageStorybook, app::Constants::QuizPaneVC, {});
        for (const auto& [book, type] : changedTypes) book->getLibBook()->setBookType(type);
        ChapterPageFixture::TearDown();
    }

    static std::shared_ptr<app::BookCollection> second() { return secondCollection(); }
    /// A page of Ruth 1: pane 1 from the sample's first collection, pane 2 from C02.
    std::shared_ptr<TestPage> makeRuthPage(bool twoPanes = true) { return makeTwoCollectionPage(u"RUT", 1, twoPanes); }
    /// Gives the book another type until the test ends.
    void setType(const std::shared_ptr<app::Book>& book, const rizezivor::BookType& type) {
        changedTypes.emplace_back(book, book->getLibBook()->getBookType());
        book->getLibBook()->setBookType(type);
    }
    static void registerQuizPane(std::function<std::shared_ptr<platform::Screen>()> maker) {
        app::Storyboard::registerScene(app::Constants::RizezivorPageStorybook, app::Constants::QuizPaneVC,
                                       std::move(maker));
    }

    std::vector<std::pair<std::shared_ptr<app::Book>, rizezivor::BookType>> changedTypes;
};

// The phone's arrangement follows its vertical size class, the desktop's (a tablet's) the
// page's proportions; pane 2 takes the share of the room inside the borders, cut to whole
// points; right to left, pane 2's share of the width is the rest. A share outside its bounds
// is clamped when it is set, so a pane never vanishes.
TEST_F(PageLayoutTest, Pane2TakesTheShareOfTheRoomOnPhoneAndDesktop) {
    struct Case {
        const char* name;
        app::TraitCollection traits;
        bool rightToLeft;
        double width, height;
        double top, bottom, left, right;
        double share;
        bool sideBySide;
        double pane2;
        double gripWidth, gripHeight;
    };
    const Case cases[] = {
        {"phone upright", kPhonePortrait, false, 400, 700, 20, 30, 0, 0, 0.5, false, 325, 40, 20},
        {"phone sideways", kPhoneLandscape, false, 1000, 400, 0, 0, 10, 10, 0.3, true, 294, 20, 40},
        {"phone sideways, right to left", kPhoneLandscape, true, 1000, 400, 0, 0, 10, 10, 0.3, true, 686, 20, 40},
        {"cut toward zero", kPhonePortrait, false, 400, 410, 0, 0, 0, 0, 0.49, false, 200, 40, 20},
        {"desktop taller than wide", kDesktop, false, 400, 800, 50, 0, 0, 0, 0.5, false, 375, 40, 20},
        {"desktop wider than tall", kDesktop, false, 901, 500, 0, 0, 0, 0, 0.5, true, 450, 20, 40},
        {"desktop, right to left", kDesktop, true, 1000, 500, 0, 0, 0, 0, 0.25, true, 750, 20, 40},
        {"a share above the bound", kDesktop, false, 400, 800, 0, 0, 0, 0, 1.7, false, 720, 40, 20},
        {"a share below the bound", kDesktop, false, 400, 800, 0, 0, 0, 0, -2, false, 80, 40, 20},
    };
    auto page = makeTwoPanePage(3);
    for (const Case& c : cases) {
        page->traitCollection = c.traits;
        context()->rightToLeftInterface = c.rightToLeft;
        context()->setLowerPanePercent_percent_setPref(c.share, false);
        page->view->frame = {0, 0, c.width, c.height};
        page->setTopHeightConstraint(c.top);
        page->setBottomHeightConstraint(c.bottom);
        page->setLeftWidthConstraint(c.left);
        page->setRightWidthConstraint(c.right);
        page->viewDidLayoutSubviews();

        EXPECT_EQ(page->webPane2WidthConstraint.active, c.sideBySide) << c.name;
        EXPECT_EQ(page->webPane2HeightConstraint.active, !c.sideBySide) << c.name;
        EXPECT_EQ(page->lsDividerLeadingToWVTrailing.active, c.sideBySide) << c.name;
        EXPECT_EQ(page->ptDividerTopToWVBottom.active, !c.sideBySide) << c.name;
        EXPECT_EQ(page->pane1ConfigToDividerTrailingConstraint.active, c.sideBySide) << c.name;
        const auto& length = c.sideBySide ? page->webPane2WidthConstraint : page->webPane2HeightConstraint;
        const auto& line = c.sideBySide ? page->paneDividerLineWidthConstraint : page->paneDividerLineHeightConstraint;
        EXPECT_EQ(length.constant, c.pane2) << c.name;
        EXPECT_EQ(line.constant, 2) << c.name;
        EXPECT_EQ(page->paneDividerButtomWidthConstraint.constant, c.gripWidth) << c.name;
        EXPECT_EQ(page->paneDividerButtonHeightConstraint.constant, c.gripHeight) << c.name;

        // The scene: pane 1, the divider and pane 2 share the room inside the borders.
        const auto frames = page->paneFrames();
        const double room = c.sideBySide ? c.width - c.left - c.right : c.height - c.top - c.bottom;
        const auto along = [&](const platform::Rect& r) { return c.sideBySide ? r.width : r.height; };
        EXPECT_EQ(along(frames.pane2), c.pane2) << c.name;
        EXPECT_EQ(along(frames.pane1) + along(frames.dividerLine) + along(frames.pane2), room) << c.name;
        EXPECT_EQ(c.sideBySide && c.rightToLeft, frames.pane1.x > frames.pane2.x) << c.name;
    }
}

// Outside the two-pane layout pane 2, the divider and the grip have no size and the second
// collection button is hidden, on a phone and on the desktop; the desktop's arrangement step
// leaves such a page alone.
TEST_F(PageLayoutTest, TheSecondPaneIsClosedOutsideTheTwoPaneLayout) {
    auto page = makeTwoPanePage(3);
    for (const auto* layout : {&app::Constants::SINGLE_PANE, &app::Constants::VERSE_BY_VERSE}) {
        for (const auto& traits : {kPhonePortrait, kDesktop}) {
            setLayout(app::Constants::TWO_PANE);
            page->traitCollection = traits;
            page->viewDidLayoutSubviews();
            ASSERT_GT(page->webPane2HeightConstraint.constant, 0);
            page->pane2ConfigButton->hidden = false;
            setLayout(*layout);
            page->viewDidLayoutSubviews();
            for (double size : {page->webPane2HeightConstraint.constant, page->webPane2WidthConstraint.constant,
                                page->paneDividerLineHeightConstraint.constant,
                                page->paneDividerLineWidthConstraint.constant,
                                page->paneDividerButtomWidthConstraint.constant,
                                page->paneDividerButtonHeightConstraint.constant}) {
                EXPECT_EQ(size, 0) << layout->toUtf8();
            }
            EXPECT_TRUE(page->pane2ConfigButton->hidden) << layout->toUtf8();
            EXPECT_FALSE(page->webPaneView2.expired()) << "the pane stays, closed";
            EXPECT_EQ(page->paneFrames().pane1.height, 800) << "pane 1 takes the page";
        }
    }
    page->webPane2WidthConstraint = {7, true};
    page->layoutIpad();
    EXPECT_EQ(page->webPane2WidthConstraint.constant, 7);
    EXPECT_TRUE(page->webPane2WidthConstraint.active);
}

// Pane 2 is a pane in every layout, but only a pane with a collection makes a web view: a
// single-pane page makes one, a two-pane page two, and a pane 2 whose layout has no second
// collection none, even when the page's panes are told to load.
TEST_F(PageLayoutTest, OnlyPanesWithACollectionMakeAWebView) {
    struct Case {
        const char* name;
        const common::String* layout;
        bool secondCollection;
        std::size_t views;
    };
    const Case cases[] = {
        {"single pane", &app::Constants::SINGLE_PANE, true, 1},
        {"two panes", &app::Constants::TWO_PANE, true, 2},
        {"two panes, one collection", &app::Constants::TWO_PANE, false, 1},
    };
    for (const Case& c : cases) {
        views().clear();
        setLayout(*c.layout);
        auto page = std::make_shared<TestPage>();
        page->forcedPane2 = c.secondCollection ? collection : nullptr;
        page->rizezivorPageDelegate = reader;
        page->tabNumber = 0;
        page->bookNumber = page->bookNumber2 = bookIndex;
        page->chapterNumber = page->chapterNumber1 = page->chapterNumber2 = 2;
        page->deferPaneLoads = true;
        page->loadViewIfNeeded();
        page->loadPanesNow();
        queue().runPending();
        EXPECT_EQ(views().size(), c.views) << c.name;
        auto pane2 = page->webPaneView2.lock();
        ASSERT_TRUE(pane2) << c.name;
        EXPECT_EQ(fakeOf(pane2) != nullptr, c.views == 2) << c.name;
        if (auto* view = fakeOf(pane2)) { EXPECT_EQ(view->loads().size(), 1u) << c.name; }
    }
}

// A quiz book gets the quiz pane when its scene gives one, a page of text while the quiz
// screens do not exist, and no pane when the scene gives a screen of another kind (the page
// then stays empty and is not set up further). A player book and a page without a book
// number get a web pane.
TEST_F(PageLayoutTest, ThePaneFactoryMakesThePaneTheBookNeeds) {
    auto ruth = bookOf(collection, u"RUT");
    setType(ruth, rizezivor::BookType::QUIZ);
    auto page = makeRuthPage(false);
    EXPECT_EQ(page->getPageType(collection), PaneType::quiz);
    EXPECT_TRUE(std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock())) << "no quiz scene";

    registerQuizPane([] { return std::make_shared<app::QuizPaneViewController>(); });
    page = makeRuthPage(false);
    auto quiz = std::dynamic_pointer_cast<app::QuizPaneViewController>(page->webPaneView1.lock());
    ASSERT_TRUE(quiz);
    EXPECT_EQ(quiz->bookCollection, collection);
    EXPECT_TRUE(quiz->pane1);
    EXPECT_EQ(quiz->bookNumber, *page->bookNumber);
    EXPECT_TRUE(page->subTitleTextView->hidden) << "set up";

    registerQuizPane([] { return std::make_shared<app::WebPaneViewController>(); });
    page = makeRuthPage(false);
    EXPECT_TRUE(page->webPaneView1.expired());
    EXPECT_FALSE(page->subTitleTextView->hidden) << "the set-up ends without pane 1";

    setType(ruth, rizezivor::BookType::PETAL_PLAYER);
    page = makeRuthPage(false);
    EXPECT_EQ(page->getPageType(collection), PaneType::petal);
    EXPECT_TRUE(std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock()));
    page->bookNumber.reset();
    EXPECT_EQ(page->getPageType(collection), PaneType::rizezivor);
}

// Pane 2's kind is decided by its own book number: the second collection's books need not
// stand at pane 1's indexes (the sample's C02 has four books; Ruth is its first).
TEST_F(PageLayoutTest, Pane2IsOfTheKindOfItsOwnBook) {
    setType(bookOf(second(), u"RUT"), rizezivor::BookType::QUIZ);
    registerQuizPane([] { return std::make_shared<app::QuizPaneViewController>(); });
    auto page = makeRuthPage();
    ASSERT_NE(page->bookNumber, page->bookNumber2);
    EXPECT_EQ(page->getPageType(second(), page->bookNumber2), PaneType::quiz);
    EXPECT_EQ(page->getPageType(second()), PaneType::rizezivor) << "pane 1's index names no quiz in C02";
    auto pane2 = std::dynamic_pointer_cast<app::QuizPaneViewController>(page->webPaneView2.lock());
    ASSERT_TRUE(pane2);
    EXPECT_EQ(pane2->bookCollection, second());
    EXPECT_FALSE(pane2->pane1);
}

// With border pictures, a chapter with borders and the "show-border" setting allowing them:
// each pane draws its own, unless one border goes around both panes of a two-pane page, which
// the page then draws. Only a stored "true" (or no setting) allows borders.
TEST_F(PageLayoutTest, ThePageOrItsPanesDrawTheBorderNeverBoth) {
    auto& config = context()->getConfig();
    config.getBorderImages().add(u"no-such-picture.png", common::BorderPosition::TOP, common::ImageOrientation::PORTRAIT,
                                 0, 0);
    context()->configSetFeature_feature_value(u"show-border", u"true");
    struct Case {
        const char* name;
        bool twoPanes;
        bool singleBorderFeature;
        std::optional<const char16_t*> setting;  // none: no such setting yet
        bool paneBorders;
        bool pageBorder;
    };
    const Case cases[] = {
        {"one pane, no setting", false, true, std::nullopt, true, false},
        {"two panes, one border around both", true, true, std::nullopt, false, true},
        {"two panes, a border each", true, false, std::nullopt, true, false},
        {"one pane, setting true", false, true, u"true", true, false},
        {"one pane, setting false", false, true, u"false", false, false},
        {"one pane, setting yes", false, true, u"yes", false, false},
        {"two panes around both, setting false", true, true, u"false", false, false},
        {"two panes around both, setting true", true, true, u"true", false, true},
    };
    bool settingAdded = false;
    for (const Case& c : cases) {
        if (c.setting && !settingAdded) {
            common::UserPreferenceSetting definition;
            definition.setKey(u"show-border");
            definition.setCategory(u"Display");
            context()->getUserPreferenceSettings().addSetting(
                app::RizezivorSetting::init_setting(definition, context()));
            settingAdded = true;
        }
        if (c.setting) defaults().set(u"show-border", platform::Value(common::String(*c.setting)));
        context()->configSetFeature_feature_value(u"show-border", u"true");
        context()->configSetFeature_feature_value(u"show-single-border-two-panes", c.singleBorderFeature ? u"true" : u"false");
        auto page = makeRuthPage(c.twoPanes);
        auto pane1 = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
        ASSERT_TRUE(pane1) << c.name;
        EXPECT_EQ(pane1->showBorders, c.paneBorders) << c.name;
        if (c.twoPanes) {
            auto pane2 = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView2.lock());
            ASSERT_TRUE(pane2) << c.name;
            EXPECT_EQ(pane2->showBorders, c.paneBorders) << c.name;
        }
        EXPECT_EQ(page->displayBorders(), c.pageBorder) << c.name;
        EXPECT_EQ(page->borderTopImage->hidden, !c.pageBorder) << c.name;
    }
    // Without pane 2's book number there is no second position, so no border around both.
    auto page = makeRuthPage();
    page->bookNumber2.reset();
    EXPECT_FALSE(page->hasSingleBorderSurroundingTwoPanes());
    defaults().set(u"show-border", platform::Value(common::String(u"true")));
    context()->configSetFeature_feature_value(u"show-single-border-two-panes", u"true");
    context()->configSetFeature_feature_value(u"show-border", u"");
    config.getBorderImages().clear();
}

// The collection buttons name their collections (abbreviation, else name) while the feature
// is on and the publication has more than one collection; the second only in two-pane view.
TEST_F(PageLayoutTest, CollectionButtonsNameTheirPanesCollections) {
    auto page = makeRuthPage(false);
    EXPECT_FALSE(page->pane1ConfigButton->hidden);
    EXPECT_EQ(page->pane1ConfigButton->title, collection->getAbbreviationOrName());
    EXPECT_EQ(page->pane1ConfigButton->cornerRadius, 5);
    EXPECT_EQ(page->pane1ConfigButton->borderWidth, 1);
    EXPECT_TRUE(page->pane2ConfigButton->hidden);

    page = makeRuthPage();
    EXPECT_FALSE(page->pane2ConfigButton->hidden);
    EXPECT_EQ(page->pane2ConfigButton->title, second()->getAbbreviationOrName());
    EXPECT_NE(page->pane2ConfigButton->title, page->pane1ConfigButton->title);

    context()->configSetFeature_feature_value(u"layout-config-change-viewer-button", u"false");
    page = makeRuthPage();
    EXPECT_TRUE(page->pane1ConfigButton->hidden);
    EXPECT_TRUE(page->pane2ConfigButton->hidden);
    context()->configSetFeature_feature_value(u"layout-config-change-viewer-button", u"true");
}

// The page takes the viewer's background, its buttons the colours of their pane styles and, in
// two-pane view, the divider the border colour of pane 1's; a theme change recolours them
// while the page lives, and a released page is no longer told.
TEST_F(PageLayoutTest, ThemeChangesRecolourThePage) {
    const auto style1 = rizezivor::StyleName::UI_PANE1_NAME;
    auto single = makeRuthPage(false);
    EXPECT_FALSE(single->paneDividerLineView->backgroundColor) << "no divider outside two-pane view";
    auto page = makeRuthPage();
    EXPECT_EQ(page->view->backgroundColor, context()->getViewerBackgroundColor());
    EXPECT_EQ(page->pane1ConfigButton->titleColor, context()->getColorFromStyle(style1, collection));
    EXPECT_EQ(page->pane1ConfigButton->borderColor, context()->getBorderColorFromStyle_bc(style1, collection));
    EXPECT_EQ(page->pane2ConfigButton->backgroundColor,
              context()->getBackgroundColorFromStyle(rizezivor::StyleName::UI_PANE2_NAME, second()));
    EXPECT_EQ(page->paneDividerLineView->backgroundColor, context()->getBorderColorFromStyle_bc(style1, collection));
    EXPECT_EQ(page->paneDividerButton->backgroundColor, page->paneDividerLineView->backgroundColor);

    auto& config = context()->getConfig();
    const auto before = *page->view->backgroundColor;
    const auto theme = config.getCurrentColorTheme();
    config.setCurrentColorTheme(u"Dark");
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
    EXPECT_EQ(page->view->backgroundColor, context()->getViewerBackgroundColor());
    EXPECT_NE(page->view->backgroundColor, before) << "the sample's dark theme has its own background";
    single.reset();
    page.reset();
    config.setCurrentColorTheme(theme);
    platform::NotificationCenter::defaultCenter().post(app::ReadingScreenColorTheme::kColorThemeChangedNotification);
}

// A size change to portrait hides the subtitle at once; once the change is over the page asks
// for its section headings and verse positions to be measured again. A page released before
// then is left alone.
TEST_F(PageLayoutTest, ASizeChangeRefreshesThePageOnceItIsOver) {
    auto page = makePage(2);
    auto book = collection->getBook_tab(static_cast<int>(bookIndex), 0);
    ASSERT_TRUE(book);
    page->subTitleTextView->hidden = false;
    page->viewWillTransition({800, 400});
    EXPECT_FALSE(page->subTitleTextView->hidden) << "landscape keeps the subtitle";
    page->viewWillTransition({400, 800});
    EXPECT_TRUE(page->subTitleTextView->hidden);
    context()->needToUpdateSectionHeaders = false;
    book->mNeedToUpdateVersePositions = false;
    queue().runPending();
    EXPECT_TRUE(context()->needToUpdateSectionHeaders);
    EXPECT_TRUE(book->mNeedToUpdateVersePositions);

    context()->needToUpdateSectionHeaders = false;
    page->viewWillTransition({400, 800});
    page.reset();
    queue().runPending();
    EXPECT_FALSE(context()->needToUpdateSectionHeaders);
}

// Fitting a top illustration closes pane 2 and, in landscape, hides the page border (its
// sizes become 0, so the panes take that room); the border's loaded sizes come back when it
// is shown again.
TEST_F(PageLayoutTest, FittingATopIllustrationClosesPane2AndInLandscapeTheBorder) {
    for (bool landscape : {false, true}) {
        auto page = makeTwoPanePage(3);
        ASSERT_GT(page->webPane2HeightConstraint.constant, 0);
        page->setTopHeightConstraint(12);
        page->setLeftWidthConstraint(5);
        page->view->frame = landscape ? platform::Rect{0, 0, 800, 400} : platform::Rect{0, 0, 400, 800};
        page->adjustStoryBookView({800, 600});
        EXPECT_EQ(page->webPane2HeightConstraint.constant, 0);
        EXPECT_TRUE(page->pane2ConfigButton->hidden);
        EXPECT_EQ(page->borderTopHeightConstraint.constant, landscape ? 0 : 12);
        EXPECT_EQ(page->borderLeftWidthConstraint.constant, landscape ? 0 : 5);
    }
}

}  // namespace
