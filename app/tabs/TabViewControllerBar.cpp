// The tab container's tab bar: one button per tab of the current book with the tab type's
// name or picture, thin dividers between them, the publication's tab colours with the selected
// button inverted; and where the pages sit below it.

#include "tabs/TabViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/appdef/AppConfig.h"
#include "common/lang/Log.h"
#include "common/media/Image.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Book.h"

#include <filesystem>
#include <string>

namespace app {

namespace {

// Gives the bar two colours in updateTabColors: its background, and its text colour, which is used
// for the border and the dividers.
const common::String kTabsStyle{u"ui.book.tabs"};
// Its text colour paints the titles and pictures of unselected buttons, and becomes the background
// of the selected one.
const common::String kTabsIconStyle{u"ui.book.tabs.icon"};
/// The platform's separator colour, for a bar without a border colour.
const platform::Color kTabSeparatorColour{60.0 / 255, 60.0 / 255, 67.0 / 255, 0.29};

/// The file name of the narrowest picture of the list; empty without one.
common::String smallestTabImageName(const common::Images& images) {
    // Null entries are skipped, and the strict comparison keeps the first of equally narrow
    // pictures: widths 48, 24, 24 give the second picture.
    std::shared_ptr<common::Image> smallest;
    for (int i = 0; i < images.size(); ++i) {
        const auto& image = images.get(i);
        if (image && (!smallest || image->getWidth() < smallest->getWidth())) smallest = image;
    }
    return smallest ? smallest->getFilename() : common::String(u"");
}

/// A plain file name of the assets folder: nothing that could leave it.
bool isPlainTabImageName(const common::String& name) {
    // The name is later joined to the assets path, so a separator, a lone dot or two dots in a row
    // anywhere disqualify it: "icon.png" passes, "icon..png" does not. The character set is built
    // with an explicit length of 3 because it ends in a NUL, which a plain C string would drop.
    const std::string text = name.toUtf8();
    return !text.empty() && text != "." && text.find("..") == std::string::npos &&
           text.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

}  // namespace

void TabViewController::setTabBarConstraints() {
    // The bar lies 2 points below the container's top, 40 high, across its width; the row
    // fills it. The drawn bar takes these sizes.
}

void TabViewController::setPageViewConstraints() { setTabBarVisible(); }

// The bar shows when the book has tabs and the reader is not displaying its contents page; without
// a reader, tabsActive alone decides. Call it after changing tabsActive, since nothing here
// watches that flag.
void TabViewController::setTabBarVisible() {
    bool shown = false;
    if (tabsActive) {
        auto reader = getRizezivorPageDelegate();
        shown = !(reader && reader->isDisplayingContents());
    }
    if (shown) {
        // The old constraint is switched off before the new one goes on, so the two never hold the
        // pane's top at the same time.
        paneTopConstraintWithoutTabs.active = false;
        paneTopConstraintWithTabs.active = true;
    } else {
        paneTopConstraintWithTabs.active = false;
        paneTopConstraintWithoutTabs.active = true;
    }
    if (tabBarContainer) tabBarContainer->hidden = !shown;
    contentChanged();
}

// A tab without a view is not placed. The parent is set before the view loads, so the screen
// already belongs to this container while loading. The entry in mPlaced is what the drawing code
// later walks to find the pages.
void TabViewController::initializeTabConstraints(const std::shared_ptr<TabVCDelegate>& tab) {
    auto screen = tab ? tab->getView() : nullptr;
    if (!screen) return;
    screen->setParent(shared_from_this());
    screen->loadViewIfNeeded();
    mPlaced.push_back({screen, true, tab->getTabType() == TabVCType::content});
    contentChanged();
}

// Rebuilds the row from nothing. The main book's button has tag 0, the further books follow from 1
// and the assistant comes last: two further books and an assistant give tags 0, 1, 2, 3.
// setTabContents numbers its pages over the same list, so the two loops must stay in step.
void TabViewController::setTabBarContents(const std::shared_ptr<BookCollection>& collection,
                                          const std::shared_ptr<Book>& book) {
    const ::rizezivor::TabTypes& tabTypes = config.getTabTypes();
    selectedTab = 0;
    // Tab 0 is selected again, so the main pages come back into view unless the contents page
    // covers them.
    if (pageViewController) setPageHidden(pageViewController, contentsTabActive());
    tabBarButtons.clear();
    if (tabBarStack) tabBarStack->arrangedSubviews.clear();
    if (book) {
        auto mainType = tabTypes.getFromId(book->getTabTypeId());
        // A main book whose type id is unknown takes the first configured type; with no types at
        // all it gets no button.
        if (!mainType && tabTypes.size() > 0) mainType = tabTypes.get(0);
        addBookTab(mainType, 0);
        int64_t number = 1;
        if (collection) {
            for (const auto& libraryBook : collection->getBookTabArray_book(*book)) {
                addBookTab(libraryBook ? tabTypes.getFromId(libraryBook->getTabTypeId()) : nullptr, number);
                // The number advances even when addBookTab made no button, which keeps later tags
                // equal to their page numbers. If the second of three further books has no type,
                // the buttons carry 0, 1 and 3.
                ++number;
            }
            if (needAssistantTab(collection, book)) addBookTab(getAssistantTabType(), number);
        }
    }
    // Runs before the dividers are made because it sets the border colour that
    // applyTabButtonDividers reads.
    updateTabColors();
    applyTabButtonDividers();
    selectTabButton(0);
}

// Adds no button for a missing type, a picture type without a usable picture, or a style other
// than picture and text. A button's position in tabBarButtons can therefore differ from its tag,
// so look buttons up by tag.
void TabViewController::addBookTab(const std::shared_ptr<::rizezivor::TabType>& tabType, int64_t index) {
    if (!tabType) return;
    std::shared_ptr<TabBarButton> button;
    if (tabType->getStyle() == ::rizezivor::TabStyle::IMAGE) {
        if (!tabType->hasImage()) return;
        const common::String name = smallestTabImageName(tabType->getImages());
        if (!isPlainTabImageName(name)) {
            if (!name.isEmpty()) KAV_LOG_WARNING(u"TabViewController: a tab picture outside the assets is not shown");
            return;
        }
        // Should no picture come back, makeTabButton falls to its title branch with an empty title
        // and the button is blank, but the tab can still be selected.
        auto picture = platform::Image::load(std::filesystem::path(Vedodurod::getBaseAssetsPath().toUtf8()) / name.toUtf8());
        button = makeTabButton(common::String(), picture, index);
    } else if (tabType->getStyle() == ::rizezivor::TabStyle::TEXT) {
        auto language = config.getCurrentInterfaceLanguage();
        button = makeTabButton(tabType->getName(language ? language->getCode() : common::String(u"")), nullptr, index);
    }
    if (button) tabBarButtons.push_back(button);
}

std::shared_ptr<TabBarButton> TabViewController::makeTabButton(const common::String& title,
                                                               const std::shared_ptr<platform::Image>& image,
                                                               int64_t index) {
    auto button = std::make_shared<TabBarButton>();
    button->tag = index;
    button->cornerRadius = 0;
    button->accessibilityIdentifier = "tabButton_" + std::to_string(index);
    if (image) {
        button->image = image;
        button->imageScalesToFit = true;
    } else {
        button->title = title;
    }
    // The container holds the button and the button holds this action, so strong pointers here
    // would form a cycle and neither would be freed. A tap after either is gone does nothing.
    std::weak_ptr<TabViewController> weak = std::static_pointer_cast<TabViewController>(shared_from_this());
    std::weak_ptr<TabBarButton> weakButton = button;
    button->addAction([weak, weakButton] {
        auto tabs = weak.lock();
        auto tapped = weakButton.lock();
        if (tabs && tapped) tabs->tabButtonTapped(*tapped);
    });
    return button;
}

// Rebuilds the row with dividers between neighbours and none at the ends: three buttons give five
// views. The new view list is what makes the drawn bar rebuild its widgets.
void TabViewController::applyTabButtonDividers() {
    if (!tabBarStack) return;
    const platform::Color colour =
        tabBarContainer && tabBarContainer->borderColor ? *tabBarContainer->borderColor : kTabSeparatorColour;
    tabBarStack->arrangedSubviews.clear();
    for (std::size_t i = 0; i < tabBarButtons.size(); ++i) {
        tabBarStack->arrangedSubviews.push_back(tabBarButtons[i]);
        if (i + 1 < tabBarButtons.size()) {
            auto divider = std::make_shared<TabBarDivider>();
            divider->backgroundColor = colour;
            tabBarStack->arrangedSubviews.push_back(divider);
        }
    }
    contentChanged();
}

// Recolours the bar and the dividers already in the row, then leaves the buttons and the redraw to
// selectTabButton.
void TabViewController::updateTabColors() {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    const platform::Color background = rizezivor->getBackgroundColorFromStyle(kTabsStyle, collection);
    const platform::Color line = rizezivor->getColorFromStyle(kTabsStyle, collection);
    if (tabBarContainer) {
        tabBarContainer->backgroundColor = background;
        tabBarContainer->borderColor = line;
        tabBarContainer->borderWidth = 2;
    }
    if (tabBarStack) {
        for (const auto& view : tabBarStack->arrangedSubviews) {
            if (auto divider = std::dynamic_pointer_cast<TabBarDivider>(view); divider && divider->tag == TabBarDivider::Tag) {
                divider->backgroundColor = line;
            }
        }
    }
    selectTabButton(selectedTab);
}

// Paints the selection and nothing more: selectedTab and the pages are changed by
// handleTabSelection. An index that matches no tag leaves all buttons unselected.
void TabViewController::selectTabButton(int64_t index) {
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    const platform::Color background = rizezivor->getBackgroundColorFromStyle(kTabsStyle, collection);
    const platform::Color text = rizezivor->getColorFromStyle(kTabsIconStyle, collection);
    for (const auto& button : tabBarButtons) {
        // The button of the tab, by its tag: a tab without a button leaves the later buttons'
        // positions behind their tab numbers.
        const bool selected = button->tag == index;
        button->selected = selected;
        button->backgroundColor = selected ? text : background;
        button->titleColor = selected ? background : text;
        button->tintColor = selected ? background : text;
        // As a template the picture is drawn as its shape filled with tintColor, so it inverts
        // together with the button.
        if (button->image) button->image = button->image->asTemplate();
    }
    contentChanged();
}

// The tag serves both as the highlight's key and as the number of the tab to show.
void TabViewController::tabButtonTapped(const TabBarButton& button) {
    selectTabButton(button.tag);
    handleTabSelection(button.tag);
}

void TabViewController::applyTheme() { updateTabColors(); }

}  // namespace app
