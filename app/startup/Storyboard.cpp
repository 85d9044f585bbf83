#include "ApplicationCommon/Views/Storyboard.h"

#include "accountscreens/UserAccountContainerViewController.h"
#include "annotations/AnnotationListViewController.h"
#include "annotations/AnnotationViewController.h"
#include "annotations/AnnotationViewController2.h"
#include "annotations/EditNoteViewController.h"
#include "bookselector/BookCollectionViewController.h"
#include "bookselector/ChapterCollectionViewController.h"
#include "bookselector/VerseCollectionViewController.h"
#include "drawer/SlideBackgroundViewController.h"
#include "drawer/SlideMenuViewController.h"
#include "songbook/SongListViewController.h"
#include "context/Constants.h"
#include "Downloads/AppDownloadProgressViewController.h"
#include "Downloads/DownloadProgressViewController.h"
#include "downloadscreens/DownloadsManagerViewController.h"
#include "history/HistoryViewController.h"
#include "layouts/LayoutSelectorViewController.h"
#include "layouts/SinglePaneViewController.h"
#include "layouts/TwoPaneViewController.h"
#include "plans/PlanDateViewController.h"
#include "plans/PlanTimeViewController.h"
#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSelectionViewController.h"
#include "planscreens/PlanSetupViewController.h"
#include "settings/AboutViewController.h"
#include "settings/PageLayoutViewController.h"
#include "settings/SettingsViewController.h"
#include "settings/TextSizeViewController.h"
#include "imprint/config/IMRConfig.h"
#include "imprint/editor/IMRCustomizeViewController.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "sharing/MediaTypeTableViewController.h"
#include "tabs/AssistantChatViewController.h"
#include "tabs/AssistantTabViewController.h"
#include "tabs/ContentTabViewController.h"
#include "tabs/TabViewController.h"
#include "webpanes/ActionOverflowTableViewController.h"
#include "webpanes/CompareVersionsViewController.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/PDFFileViewController.h"
#include "webpanes/QuizPaneViewController.h"
#include "webpanes/VerseByVerseViewController.h"
#include "common/lang/Log.h"
#include "platform/ui/NavigationController.h"

#include <exception>

namespace app {

namespace {

// Scenes of the reading screen's own storyboard that have no identifier constant.
const common::String AboutScene{u"AboutViewController"};
const common::String PDFFileScene{u"PDFFileViewController"};
// The storyboard of the tab container's web pages.
const common::String RizezivorTabStoryboard{u"RizezivorTab"};

template <typename T>
Storyboard::Maker maker() {
    return [] { return std::make_shared<T>(); };
}

}  // namespace

std::map<Storyboard::Key, Storyboard::Maker>& Storyboard::scenes() {
    static std::map<Key, Maker> table = [] {
        std::map<Key, Maker> built;
        addBuiltInScenes(built);
        return built;
    }();
    return table;
}

void Storyboard::addBuiltInScenes(std::map<Key, Maker>& table) {
    auto add = [&table](const common::String& storyboard, const common::String& identifier, Maker make) {
        table[{storyboard.str(), identifier.str()}] = std::move(make);
    };
    add(Constants::RizezivorPageStorybook, Constants::AnnotationViewControllerID, maker<AnnotationViewController>());
    add(Constants::RizezivorPageStorybook, Constants::AnnotationViewController2ID, maker<AnnotationViewController2>());
    add(Constants::RizezivorPageStorybook, Constants::QuizPaneVC, maker<QuizPaneViewController>());
    add(Constants::DownloadsStoryboard, Constants::DownloadsMgrVC, maker<DownloadsManagerViewController>());
    add(Constants::PlansStoryboard, Constants::PlanDateViewControllerID, maker<PlanDateViewController>());
    add(Constants::PlansStoryboard, Constants::PlanTimeViewControllerID, maker<PlanTimeViewController>());
    add(Constants::PlansStoryboard, Constants::PlanSetupViewControllerID, maker<PlanSetupViewController>());
    add(Constants::PlansStoryboard, Constants::PlanDisplayViewControllerID, maker<PlanDisplayViewController>());
    add(Constants::PlansStoryboard, Constants::PlanSelectionViewControllerID, maker<PlanSelectionViewController>());
    add(Constants::RizezivorPageStorybook, Constants::ImageAnnotationViewControllerID,
        maker<ImageAnnotationViewController>());
    add(Constants::BookmarkNoteHighlightStorybook, Constants::EditNoteControllerID, maker<EditNoteViewController>());
    add(Constants::BookmarkNoteHighlightStorybook, Constants::BookmarkNoteHighlightListControllerID,
        maker<AnnotationListViewController>());
    add(Constants::HistoryStoryboard, Constants::HistoryViewControllerID, maker<HistoryViewController>());
    add(Constants::PageLayoutStoryboard, Constants::LayoutPageLayoutControllerID, maker<PageLayoutViewController>());
    add(Constants::SettingsStoryboard, Constants::SettingsViewControllerID, maker<SettingsViewController>());
    add(Constants::UserSignInStoryboard, Constants::UserContainerID, maker<UserAccountContainerViewController>());
    add(Constants::TextSizeStoryboard, Constants::TextSizeID, maker<TextSizeViewController>());
    add(Constants::LecternStoryboard, AboutScene, maker<AboutViewController>());
    add(Constants::LecternStoryboard, Constants::DownloadProgressControllerID, maker<DownloadProgressViewController>());
    add(Constants::StartupStoryboard, Constants::DownloadProgressControllerID, maker<AppDownloadProgressViewController>());
    add(Constants::LecternStoryboard, Constants::MediaCreationInProgressID,
        maker<MediaCreationInProgressViewController>());
    add(Constants::LecternStoryboard, PDFFileScene, maker<PDFFileViewController>());
    add(Constants::LecternStoryboard, Constants::MediaTypeControllerID, maker<MediaTypeTableViewController>());
    add(Constants::LecternStoryboard, Constants::ActionOverflowControllerID,
        maker<ActionOverflowTableViewController>());
    // The compare, verse-by-verse and storybook pages.
    add(Constants::CompareVersionsStoryboard, Constants::CompareVersionsVC, maker<CompareVersionsViewController>());
    add(Constants::PageLayoutStoryboard, Constants::LayoutVerseByVerseControllerID, maker<VerseByVerseViewController>());
    add(Constants::PageLayoutStoryboard, CommonLayoutConfigViewController::ListSceneId,
        maker<LayoutSelectorViewController>());
    add(RizezivorTabStoryboard, Constants::ContentTabVC, maker<ContentTabViewController>());
    add(RizezivorTabStoryboard, TabViewController::AssistantTabVC, maker<AssistantTabViewController>());
    add(Constants::LecternStoryboard, Constants::AssistantChatVC, maker<AssistantChatViewController>());
    // The layout chooser's single-pane and two-pane pages.
    add(Constants::PageLayoutStoryboard, Constants::LayoutSinglePaneControllerID, maker<SinglePaneViewController>());
    add(Constants::PageLayoutStoryboard, Constants::LayoutTwoPaneControllerID, maker<TwoPaneViewController>());
    // The drawer and the surface dimmed behind it, the book selector in its navigation screen,
    // and the song selector.
    add(Constants::SlideViewDrawerStorybook, Constants::SlideMenuControllerID, maker<SlideMenuViewController>());
    add(Constants::SlideViewDrawerStorybook, Constants::SlideBackgroundControllerID, maker<SlideBackgroundViewController>());
    add(Constants::LecternStoryboard, Constants::BookCollectionNavControllerID,
        [] { return platform::NavigationController::create(std::make_shared<BookCollectionViewController>()); });
    add(Constants::SongbookListStoryboard, Constants::SongListViewControllerID, maker<SongListViewController>());
    // The chapter grid in its navigation screen (the chapter button), the grid alone (pushed by
    // the book selector) and the verse grid the chapter grid pushes.
    add(Constants::LecternStoryboard, Constants::ChapterCollectionNavControllerID,
        [] { return platform::NavigationController::create(std::make_shared<ChapterCollectionViewController>()); });
    add(Constants::LecternStoryboard, ChapterCollectionViewController::sceneIdentifier,
        maker<ChapterCollectionViewController>());
    add(Constants::LecternStoryboard, VerseCollectionViewController::sceneIdentifier,
        maker<VerseCollectionViewController>());
    // The text-over-image editor in its navigation screen.
    const imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    add(editor.storyboardName(), editor.viewControllerName(), [] {
        auto first = std::make_shared<imprint::IMRCustomizeViewController>();
        first->navigationItem().title = u"Text on image";
        return platform::NavigationController::create(first);
    });
}

std::shared_ptr<platform::Screen> Storyboard::instantiate(const common::String& storyboard,
                                                          const common::String& identifier) {
    auto found = scenes().find({storyboard.str(), identifier.str()});
    std::shared_ptr<platform::Screen> screen;
    try {
        if (found != scenes().end() && found->second) screen = found->second();
    } catch (const std::exception& error) {
        // The app's screens need the application context: none before start-up has made it.
        KAV_LOG_ERROR("Storyboard: the scene " + identifier.toUtf8() + " cannot be made: " + error.what());
        return nullptr;
    }
    if (!screen) KAV_LOG_WARNING("Storyboard: no scene " + identifier.toUtf8() + " in " + storyboard.toUtf8());
    return screen;
}

bool Storyboard::hasScene(const common::String& storyboard, const common::String& identifier) {
    auto found = scenes().find({storyboard.str(), identifier.str()});
    return found != scenes().end() && found->second;
}

void Storyboard::registerScene(const common::String& storyboard, const common::String& identifier, Maker maker) {
    if (maker) {
        scenes()[{storyboard.str(), identifier.str()}] = std::move(maker);
    } else {
        scenes().erase({storyboard.str(), identifier.str()});
    }
}

std::optional<Storyboard::SegueTarget> Storyboard::segueTarget(const common::String& segueIdentifier) {
    using Style = platform::PresentationStyle;
    struct Row {
        const common::String& segue;
        const common::String& storyboard;
        const common::String& identifier;
        Style style;
    };
    // The reading screen's segues: small panels as popovers, viewers over the whole window.
    static const Row rows[] = {
        {Constants::SelectBook, Constants::LecternStoryboard, Constants::BookCollectionNavControllerID,
         Style::Automatic},
        {Constants::SelectChapter, Constants::LecternStoryboard, Constants::ChapterCollectionNavControllerID,
         Style::Automatic},
        {Constants::About2Segue, Constants::LecternStoryboard, AboutScene, Style::Popover},
        {Constants::TextSizeSeque, Constants::TextSizeStoryboard, Constants::TextSizeID, Style::Popover},
        {Constants::DownloadProgressSegue, Constants::LecternStoryboard, Constants::DownloadProgressControllerID,
         Style::Popover},
        {Constants::MediaInProgressSegue, Constants::LecternStoryboard, Constants::MediaCreationInProgressID,
         Style::Popover},
        {Constants::PDFViewerSegue, Constants::LecternStoryboard, PDFFileScene, Style::FullScreen},
        {Constants::ImageSegue, Constants::RizezivorPageStorybook, Constants::ImageAnnotationViewControllerID,
         Style::FullScreen},
    };
    for (const Row& row : rows) {
        if (row.segue == segueIdentifier) return SegueTarget{row.storyboard, row.identifier, row.style};
    }
    return std::nullopt;
}

void Storyboard::reset() {
    scenes().clear();
    addBuiltInScenes(scenes());
}

}  // namespace app
