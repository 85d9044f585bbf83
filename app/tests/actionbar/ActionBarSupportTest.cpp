// The selection action bar without a window: the configured order and look, the actions
// offered for the reading screen's answers, tags back to actions, the popover anchors, the
// scroll hints and a second build.
#include "../support/ChapterPageFixture.h"

#include "actionbar/ActionBarItemView.h"
#include "actionbar/ActionBarSupport.h"
#include "webpanes/ActionBarDelegate.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"

#include <algorithm>
#include <vector>

namespace {

using app::ActionBarActions;
using common::String;
using rizezivor::RizezivorFeatureName;

class FakeBarScreen : public app::ActionBarDelegate {
public:
    bool actionShowPlay() override { return showPlay; }
    std::int64_t actionSelectedTabNumber() override { return tab; }
    bool actionDisplayingAssistantTab() override { return assistant; }
    bool actionSelectionBookmarked() override { return bookmarked; }
    bool actionSelectionInOtherVersions() override { return otherVersions; }
    bool showPlay = true;
    bool bookmarked = false;
    bool otherVersions = true;
    std::int64_t tab = 0;
    bool assistant = false;
};

class ActionBarSupportTest : public testsupport::ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        if (IsSkipped()) return;
        bar = std::make_unique<app::ActionBarSupport>(context());
        bar->delegate = screen;
    }
    void TearDown() override {
        auto& features = context()->getConfig().getFeatures();
        for (const auto& [name, value] : saved) features.setValue(name, value);
        ChapterPageFixture::TearDown();
    }
    void setFeature(const String& name, const String& value) {
        auto& features = context()->getConfig().getFeatures();
        saved.emplace_back(name, features.getValueOrDefault(name, String(u"")));
        features.setValue(name, value);
    }
    static std::vector<String> texts(const std::vector<ActionBarActions>& actions) {
        std::vector<String> result;
        for (ActionBarActions action : actions) result.push_back(app::actionBarActionText(action));
        return result;
    }
    std::vector<String> list() const { return texts(bar->getButtonList(collection)); }
    static bool has(const std::vector<String>& actions, const char16_t* action) {
        return std::find(actions.begin(), actions.end(), String(action)) != actions.end();
    }
    bool twoCollections() const { return context()->getBookManager().getBookCollections().size() >= 2; }

    std::shared_ptr<FakeBarScreen> screen = std::make_shared<FakeBarScreen>();
    std::unique_ptr<app::ActionBarSupport> bar;
    std::vector<std::pair<String, String>> saved;
    const std::shared_ptr<app::ActionBarView> parent = std::make_shared<app::ActionBarView>();
};

TEST_F(ActionBarSupportTest, TheOrderFeatureOnlyReorders) {
    struct Case {
        const char16_t* value;
        std::vector<String> order;
    };
    const std::vector<String> vocabulary{u"play",      u"repeat", u"verseOnText", u"share",           u"highlight",
                                         u"note",      u"bookmark", u"copy",      u"compareVersions", u"askAssistant"};
    const Case cases[] = {
        {u"share, copy,share,nonsense,,note",
         {u"share", u"copy", u"note", u"play", u"repeat", u"verseOnText", u"highlight", u"bookmark", u"compareVersions",
          u"askAssistant"}},
        {u"  ", vocabulary},
        {u"Copy,bookmark", {u"bookmark", u"play", u"repeat", u"verseOnText", u"share", u"highlight", u"note", u"copy",
                            u"compareVersions", u"askAssistant"}},
    };
    for (const Case& c : cases) {
        setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_ORDER, c.value);
        EXPECT_EQ(texts(bar->getButtonOrder()), c.order) << String(c.value).toUtf8();
    }
}

TEST_F(ActionBarSupportTest, OnlyTheExactIconsOnlyTextGivesTheIconsOnlyLook) {
    const std::pair<const char16_t*, bool> cases[] = {
        {u"icons-only", true}, {u"ICONS-ONLY", false}, {u"icons-with-labels", false}, {u"", false}, {u"tiles", false}};
    for (const auto& [value, iconsOnly] : cases) {
        setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, value);
        EXPECT_EQ(bar->iconsOnlyView(), iconsOnly) << String(value).toUtf8();
    }
    setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, u"icons-only");
    bar->refreshActionBar({}, *parent, collection);
    EXPECT_FALSE(bar->scrollView);
    EXPECT_FALSE(bar->leftArrowView());
    ASSERT_EQ(parent->subviews.size(), 1u) << "the evenly spread row alone";
    EXPECT_EQ(bar->stackView->distribution, app::ActionBarStackView::Distribution::FillEqually);
    EXPECT_TRUE(std::dynamic_pointer_cast<app::ActionBarButtonView>(bar->stackView->arrangedSubviews.at(0)))
        << "icons without labels";
}

TEST_F(ActionBarSupportTest, TheReadingScreensAnswersDecideTheAnnotationAudioAndAssistantActions) {
    setFeature(RizezivorFeatureName::AUDIO_REPEAT_SELECTION_BUTTON, u"true");
    auto all = list();
    for (const char16_t* action : {u"play", u"repeat", u"highlight", u"note", u"bookmark", u"copy", u"share"}) {
        EXPECT_TRUE(has(all, action)) << String(action).toUtf8();
    }
    EXPECT_EQ(has(all, u"compareVersions"), twoCollections());

    screen->tab = 2;
    auto inTab = list();
    for (const char16_t* gone : {u"highlight", u"note", u"bookmark"}) EXPECT_FALSE(has(inTab, gone));
    EXPECT_TRUE(has(inTab, u"play") && has(inTab, u"copy"));

    screen->tab = 0;
    screen->assistant = true;
    EXPECT_TRUE(has(list(), u"askAssistant"));
    setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, u"icons-only");
    auto iconsOnly = list();
    EXPECT_FALSE(has(iconsOnly, u"askAssistant") || has(iconsOnly, u"compareVersions"));
    EXPECT_EQ(iconsOnly.back(), u"more") << "reached through the overflow button, last";
    screen->assistant = false;
    EXPECT_EQ(has(list(), u"more"), twoCollections());
    // Verses no other collection holds: nothing to compare, in either look.
    screen->otherVersions = false;
    EXPECT_FALSE(has(list(), u"more") || has(list(), u"compareVersions"));
    setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, u"labels");
    EXPECT_FALSE(has(list(), u"compareVersions"));
    screen->otherVersions = true;
    EXPECT_EQ(has(list(), u"compareVersions"), twoCollections());
    setFeature(RizezivorFeatureName::TEXT_SELECT_TOOLBAR_STYLE, u"icons-only");

    bar->delegate.reset();
    auto alone = list();
    for (const char16_t* gone : {u"play", u"repeat", u"highlight", u"note", u"bookmark", u"askAssistant"}) {
        EXPECT_FALSE(has(alone, gone)) << String(gone).toUtf8();
    }
    EXPECT_TRUE(has(alone, u"copy") && has(alone, u"share"));
}

TEST_F(ActionBarSupportTest, TagsLeadBackToActionsAndAnchorsFallBackToTheFirstButton) {
    std::vector<int> pressed;
    bar->refreshActionBar([&pressed](const app::ActionBarButtonView& button) { pressed.push_back(button.tag); }, *parent,
                          collection);
    ASSERT_FALSE(bar->actionBarButtons.empty());
    for (std::size_t i = 0; i < bar->actionBarButtons.size(); ++i) {
        const auto& entry = bar->actionBarButtons[i];
        EXPECT_EQ(entry.button->tag, static_cast<int>(i));
        EXPECT_EQ(bar->getMenuItemPressed(*entry.button), entry.item);
    }
    app::ActionBarButtonView stray;
    for (int tag : {-1, static_cast<int>(bar->actionBarButtons.size())}) {
        stray.tag = tag;
        EXPECT_FALSE(bar->getMenuItemPressed(stray)) << tag;
    }
    bar->actionBarButtons.back().button->tap();
    EXPECT_EQ(pressed, (std::vector<int>{static_cast<int>(bar->actionBarButtons.size()) - 1}));
    const auto copy = std::find_if(bar->actionBarButtons.begin(), bar->actionBarButtons.end(),
                                   [](const auto& entry) { return entry.item == ActionBarActions::copy; });
    ASSERT_NE(copy, bar->actionBarButtons.end());
    EXPECT_EQ(copy->button->accessibilityIdentifier, "ActionCopy");
    EXPECT_EQ(copy->text, u"Copy");

    EXPECT_EQ(bar->getShareButton()->accessibilityIdentifier, "ActionShare");
    EXPECT_EQ(bar->getOverflowButton(), bar->actionBarButtons.front().button) << "no overflow button: the first";
    bar->actionBarButtons.clear();
    EXPECT_FALSE(bar->getShareButton());
}

TEST_F(ActionBarSupportTest, HintsShowOnlyWhereTheStripCanScroll) {
    bar->refreshActionBar({}, *parent, collection);
    auto& scroll = *bar->scrollView;
    struct Case {
        double offset, content, frame;
        double left, right;
    };
    const Case cases[] = {{0, 300, 400, 0, 0}, {2, 900, 400, 0, 1}, {3, 900, 400, 1, 1}, {498, 900, 400, 1, 0}};
    for (const Case& c : cases) {
        scroll.contentOffsetX = c.offset;
        scroll.contentWidth = c.content;
        scroll.frame.width = c.frame;
        scroll.didScroll(scroll);
        EXPECT_EQ(bar->leftArrowView()->alpha, c.left) << c.offset;
        EXPECT_EQ(bar->rightArrowView()->alpha, c.right) << c.offset;
    }
    bar->leftArrowView()->frame.height = 44;
    bar->updateScrollArrowFrames();
    EXPECT_EQ(bar->leftArrowView()->gradient.frame, (platform::Rect{0, 0, 28, 44}));
}

TEST_F(ActionBarSupportTest, ASecondBuildReplacesTheFirstAndNewColoursReachEveryPiece) {
    bar->refreshActionBar({}, *parent, collection);
    auto first = bar->actionBarButtons.front().button;
    bar->refreshActionBar({}, *parent, collection);
    int scrolls = 0;
    int hints = 0;
    for (const auto& view : parent->subviews) {
        scrolls += std::dynamic_pointer_cast<app::ActionBarScrollView>(view) != nullptr;
        hints += std::dynamic_pointer_cast<app::ActionBarHintView>(view) != nullptr;
    }
    EXPECT_EQ(scrolls, 1);
    EXPECT_EQ(hints, 2);
    EXPECT_EQ(parent->subviews.size(), 3u);
    EXPECT_NE(bar->actionBarButtons.front().button, first);

    const String theme = context()->getConfig().getCurrentColorTheme();
    context()->getConfig().setCurrentColorTheme(u"Dark");
    const platform::Color icon = context()->getActionBarButtonColor();
    const platform::Color background = context()->getActionBarBackgroundColor();
    bar->updateButtonColors();
    context()->getConfig().setCurrentColorTheme(theme);
    for (const auto& entry : bar->actionBarButtons) EXPECT_EQ(entry.button->tintColor, icon);
    for (const auto& arranged : bar->stackView->arrangedSubviews) {
        EXPECT_EQ(std::dynamic_pointer_cast<app::ActionBarItemView>(arranged)->label->tintColor, icon);
    }
    EXPECT_EQ(bar->scrollView->backgroundColor, background);
    EXPECT_EQ(bar->leftArrowView()->chevronTint, icon);
    EXPECT_EQ(bar->rightArrowView()->gradient.endColor, (platform::Color{background.red, background.green,
                                                                         background.blue, 0.9}));
}

}  // namespace

// The bookmark button on a verse that has a bookmark removes it, and says so; on any other it
// adds one under its usual title.
TEST_F(ActionBarSupportTest, TheBookmarkButtonSaysRemoveOnABookmarkedVerse) {
    const auto bookmarkTitle = [this] {
        bar->refreshActionBar({}, *parent, collection);
        for (const auto& entry : bar->actionBarButtons) {
            if (entry.item == ActionBarActions::bookmark) return entry.button->title;
        }
        return String(u"<no bookmark button>");
    };
    EXPECT_EQ(bookmarkTitle(), u"Bookmark");
    screen->bookmarked = true;
    EXPECT_EQ(bookmarkTitle(), u"Remove");
    screen->bookmarked = false;
    EXPECT_EQ(bookmarkTitle(), u"Bookmark");
}

// The annotation lists' empty texts send the reader to the buttons by the titles the bar shows.
TEST_F(ActionBarSupportTest, TheEmptyAnnotationListsNameTheButtonsAsTheBarTitlesThem) {
    using rizezivor::RizezivorStringId;
    bar->refreshActionBar({}, *parent, collection);
    const struct {
        ActionBarActions action;
        const String* info;
    } cases[] = {{ActionBarActions::note, &RizezivorStringId::ANNOTATION_NOTES_NONE_INFO},
                 {ActionBarActions::highlight, &RizezivorStringId::ANNOTATION_HIGHLIGHTS_NONE_INFO},
                 {ActionBarActions::bookmark, &RizezivorStringId::ANNOTATION_BOOKMARKS_NONE_INFO}};
    for (const auto& c : cases) {
        const auto entry = std::find_if(bar->actionBarButtons.begin(), bar->actionBarButtons.end(),
                                        [&](const auto& button) { return button.item == c.action; });
        ASSERT_NE(entry, bar->actionBarButtons.end()) << app::actionBarActionText(c.action).toUtf8();
        const std::string info = context()->getString(*c.info).toUtf8();
        EXPECT_NE(info.find("press the " + entry->text.toUtf8() + " button"), std::string::npos) << info;
    }
}
