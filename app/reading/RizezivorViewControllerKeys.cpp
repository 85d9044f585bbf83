// Which keys of the key table act in this publication on the screen shown, for the shortcuts
// window: every key it lists does what it says there. A screen over the reading screen (search,
// a list, the note editor, a popup) takes the window's keys and its own, none of the page's.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingTopBar.h"

#include "reading/ReadingScreenNavBar.h"

#include "CustomNavBar/CustomNavigationBar.h"
#include "annotations/AnnotationBaseViewController.h"
#include "annotations/AnnotationListViewController.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "annotations/EditNoteViewController.h"
#include "bookselector/BookCollectionViewController.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "history/History.h"
#include "history/HistoryViewController.h"
#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSelectionViewController.h"
#include "planscreens/PlanSetupViewController.h"
#include "radio/RadioViewController.h"
#include "settings/AboutViewController.h"
#include "youversionscreens/YVBibleViewController.h"
#include "youversionscreens/YVLanguageViewController.h"
#include "context/Vedodurod.h"
#include "common/appdef/About.h"
#include "common/features/CommonFeatureName.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/YouVersionConfig.h"
#include "platform/ui/NavigationController.h"

#include <algorithm>

namespace app {

namespace {

/// The screen, or the top of it as a navigation stack, as that kind; null when it is none.
template <typename Kind>
std::shared_ptr<Kind> topScreenOf(const std::shared_ptr<platform::Screen>& screen) {
    if (auto navigation = std::dynamic_pointer_cast<platform::NavigationController>(screen)) {
        return std::dynamic_pointer_cast<Kind>(navigation->topViewController());
    }
    return std::dynamic_pointer_cast<Kind>(screen);
}

/// Whether the screen, or the top of it as a navigation stack, is of that kind.
template <typename Kind>
bool showsScreenOf(const std::shared_ptr<platform::Screen>& screen) {
    return topScreenOf<Kind>(screen) != nullptr;
}

}  // namespace

ShortcutTable::ShownKeys RizezivorViewController::shownKeys() {
    ShortcutTable::ShownKeys shown;
    auto ctx = context();
    if (!ctx || !ctx->getLibrary()) return shown;
    int colours = 0;
    bool clear = false;
    for (const ColorBarItem& item : colorBarItems()) {
        colours += item.kind == ColorBarItem::Kind::Colour ? 1 : 0;
        clear = clear || item.kind == ColorBarItem::Kind::Clear;
    }
    const bool highlights = ctx->configHasFeature(rizezivor::RizezivorFeatureName::ANNOTATION_HIGHLIGHTS);
    shown.highlightColours = highlights ? colours : 0;
    // The page keys go the way the text reads (BasePageViewController::pageKey).
    auto collection = ctx->getBookManager().getCurrentBookCollection();
    shown.readingRightToLeft = collection && collection->isTextDirectionRTL();
    shown.acts = [weak = weakSelf(), clear = highlights && clear](ShortcutAction action) {
        auto screen = weak.lock();
        return screen && screen->keyActs(action, clear);
    };
    return shown;
}

std::shared_ptr<platform::Screen> RizezivorViewController::screenOverPage() const {
    if (auto presented = presentedScreen()) return presented;
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    if (auto presented = navigation->presentedScreen()) return presented;
    auto top = navigation->topViewController();
    return top && top.get() != this ? top : nullptr;
}

bool RizezivorViewController::keyActsOver(const std::shared_ptr<platform::Screen>& shown, ShortcutAction action) const {
    auto ctx = context();
    const ShortcutTable::Shortcut* row = ShortcutTable::find(action);
    if (!ctx || !ctx->getLibrary() || !row) return false;
    using A = ShortcutAction;
    using C = ShortcutTable::Context;
    switch (row->context) {
        case C::Window: return true;
        case C::NoteEditor:
            if (action == A::SaveNote) {
                return ctx->configHasFeature(rizezivor::RizezivorFeatureName::ANNOTATION_NOTES) &&
                       showsScreenOf<EditNoteViewController>(shown);
            }
            return showsScreenOf<AnnotationBaseViewController>(shown);
        case C::Plans:
            // The chooser's plans are links, which Return opens by themselves; only a plan's page has
            // days, and its setup questions have answers and buttons too.
            if (action == A::PlanDays) return showsScreenOf<PlanDisplayViewController>(shown);
            if (action == A::PlanControl) {
                return showsScreenOf<PlanDisplayViewController>(shown) || showsScreenOf<PlanSetupViewController>(shown);
            }
            return showsScreenOf<PlanSelectionViewController>(shown) || showsScreenOf<PlanDisplayViewController>(shown);
        case C::About: return showsScreenOf<AboutViewController>(shown) && !ctx->getLibrary()->getAbout().getText().isEmpty();
        case C::Pickers: return showsScreenOf<YVLanguageViewController>(shown) || showsScreenOf<YVBibleViewController>(shown);
        case C::Radio: return showsScreenOf<RadioViewController>(shown);
        // The lists' keys act on their entries: over a list that shows some.
        case C::Lists: {
            if (auto list = topScreenOf<AnnotationListViewController>(shown)) return list->hasEntries();
            return showsScreenOf<HistoryViewController>(shown) && !History::sharedInstance()->isEmpty();
        }
        case C::Selectors:
            if (action == A::SelectorFind) return showsScreenOf<BookCollectionViewController>(shown);
            return showsScreenOf<BookCollectionViewController>(shown) || showsScreenOf<ChapterCollectionViewController>(shown) ||
                   showsScreenOf<VerseCollectionViewController>(shown);
        // The page's, the bars' and the audio bar's keys act on the reading screen alone.
        default: return false;
    }
}

bool RizezivorViewController::keyActs(ShortcutAction action, bool highlightCleared) const {
    auto ctx = context();
    const ShortcutTable::Shortcut* row = ShortcutTable::find(action);
    if (!ctx || !ctx->getLibrary() || !row) return false;
    if (auto over = screenOverPage()) return keyActsOver(over, action);
    rizezivor::AppLibrary& library = *ctx->getLibrary();
    const auto feature = [&ctx](const common::String& name) { return ctx->configHasFeature(name); };
    const ReadingScreenNavBar* bar = topBar().navBar();
    using A = ShortcutAction;
    using C = ShortcutTable::Context;
    // The keys of the screens that open over this one act only there.
    switch (row->context) {
        case C::Selectors:
        case C::NoteEditor:
        case C::Plans:
        case C::About:
        case C::Pickers:
        case C::Lists:
        case C::Radio: return false;
        // A quiz's keys act on its pages only.
        case C::Quiz: {
            auto collection = ctx->getBookManager().getCurrentBookCollection();
            auto current = collection ? collection->getCurrentBook() : nullptr;
            return current && current->isQuizBook() && !mDisplayingContents;
        }
        default: break;
    }
    switch (action) {
        // No screen takes a long press.
        case A::ContextMenu: return false;
        // A chapter page's verse numbers, not the contents pages'.
        case A::VerseNumbers:
        case A::VerseSelect:
        case A::VerseSelectNext:
        case A::VerseSelectPrevious:
        case A::VerseActions: return !mDisplayingContents;
        case A::Books: return !ctx->disableBookList();
        case A::Chapters: return feature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR);
        case A::Search: return feature(common::CommonFeatureName::SEARCH);
        case A::SearchBack: return searchResultsBehind();
        case A::TextPanel: return ctx->showTextSizeButton();
        case A::Layouts: return ctx->navBarShowConfigButton();
        case A::AudioBar: return feature(rizezivor::RizezivorFeatureName::AUDIO_ALLOW_TURN_ON_OFF) && library.hasContentAudio();
        // The bar's buttons that come and go with the page: as the bar shows them now.
        case A::MoreMenu: return bar && topBar().navBarShows(bar->navMoreButton);
        case A::Home:
        case A::HomeMenu: return bar && topBar().navBarShows(bar->homeButtonCustomButton);
        case A::PlayPause:
        case A::PreviousSection:
        case A::NextSection:
        case A::BackTen:
        case A::ForwardTen:
        case A::Repeat:
        case A::Slower:
        case A::Faster:
        case A::SleepTimer: return library.hasContentAudio();
        case A::HighlightColour: return feature(rizezivor::RizezivorFeatureName::ANNOTATION_HIGHLIGHTS);
        case A::RemoveHighlight: return highlightCleared;
        default: return true;
    }
}

}  // namespace app
