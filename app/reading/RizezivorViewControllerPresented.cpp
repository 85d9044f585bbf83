// The screens the reading screen opens: its segues (the gate, the data handed over, how its
// popovers adapt to the window) and the annotation popovers and picture viewer (a link's, through
// ReadingLinkPopups), note editor, lists, settings, accounts and text-size panel that pages and
// menus ask for.

#include "reading/RizezivorViewController.h"

#include "reading/ReadingPageFunctions.h"

#include "reading/ReadingTopBar.h"

#include "ApplicationCommon/Views/AdaptivePresentation.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "Downloads/DownloadProgressViewController.h"
#include "accountscreens/UserAccountContainerViewController.h"
#include "annotations/AnnotationListViewController.h"
#include "annotations/AnnotationManager.h"
#include "annotations/EditNoteViewController.h"
#include "annotations/NoteDraft.h"
#include "annotations/NoteDraftQuestion.h"
#include "annotations/NoteDraftSlot.h"
#include "books/Book.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "history/HistoryViewController.h"
#include "reading/NavMoreDropDownTableViewController.h"
#include "reading/ReadingLinkPopups.h"
#include "reading/ReadingScreenNavBar.h"
#include "screenkit/ReadingScreenViews.h"
#include "settings/AboutViewController.h"
#include "settings/SettingsViewController.h"
#include "settings/TextSizeViewController.h"
#include "imprint/config/IMRConfig.h"
#include "sharing/AudioVideoFileManager.h"
#include "sharing/MediaCreationInProgressViewController.h"
#include "sharing/MediaTypeTableViewController.h"
#include "tabs/AssistantChatViewController.h"
#include "context/TestSupport.h"
#include "interfaces/TabVCDelegate.h"
#include "webpanes/ActionOverflowTableViewController.h"
#include "webpanes/ImageAnnotationViewController.h"
#include "webpanes/PDFFileViewController.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <chrono>

namespace app {

namespace {

using platform::AdaptiveStyle;
using platform::SizeClass;

/// How long the storybook audio bar stays after a picture tap before it may leave.
constexpr std::chrono::milliseconds AudioBarStay{4000};

/// Panels that stay popovers on every device and in every orientation.
bool alwaysPopover(const platform::Screen& presented) {
    // Each cast is made on a pointer, so a screen of another type gives null and the chain ends in
    // false instead of throwing. A new panel that must stay a popover on a phone has to be listed
    // here, because adaptivePresentationStyle() asks this last and lets it overrule everything
    // decided before.
    return dynamic_cast<const DownloadProgressViewController*>(&presented) ||
           dynamic_cast<const TextSizeViewController*>(&presented) ||
           dynamic_cast<const MediaTypeTableViewController*>(&presented) ||
           dynamic_cast<const MediaCreationInProgressViewController*>(&presented) ||
           dynamic_cast<const NavMoreDropDownTableViewController*>(&presented) ||
           dynamic_cast<const ActionOverflowTableViewController*>(&presented);
}

/// Makes the reading screen the popover delegate of a screen presented as a popover.
void delegatePopover(platform::Screen& screen, const std::shared_ptr<platform::PopoverPresentationDelegate>& delegate) {
    // A screen that reports no popover controller is left as it is, so callers need not check how
    // it is going to be presented.
    if (auto popover = screen.popoverPresentationController()) popover->delegate = delegate;
}

// Builds a storyboard scene and casts it to the screen class the caller needs. A scene that cannot
// be made and a scene of another class both end as null with an error logged, so callers must test
// the result before they set anything on it.
template <typename T>
std::shared_ptr<T> make(const common::String& storyboard, const common::String& identifier) {
    auto screen = std::dynamic_pointer_cast<T>(Storyboard::instantiate(storyboard, identifier));
    if (!screen) {
        KAV_LOG_ERROR("RizezivorViewController: the scene " + identifier.toUtf8() + " is not the expected screen");
    }
    return screen;
}

}  // namespace

// ---- Traits ----

const TraitCollection& RizezivorViewController::getTraitCollection() const {
    // Until traits are fixed by setTraitCollection(), the size classes are worked out again from
    // the content size at each call, so they follow a resized window. A width or height of zero
    // gives nothing to measure, and the last known classes stay. Only the two size classes are
    // written; the other traits keep their values.
    if (!mTraitsFixed) {
        const auto [width, height] = nativeContentSize();
        if (width > 0 && height > 0) {
            const platform::SizeClasses classes = platform::sizeClassesFor(width, height);
            mTraits.horizontalSizeClass = classes.horizontal;
            mTraits.verticalSizeClass = classes.vertical;
        }
    }
    return mTraits;
}

// Fixes the traits: from here on getTraitCollection() returns these and no longer measures the
// window, whatever its size becomes.
void RizezivorViewController::setTraitCollection(const TraitCollection& traits) {
    mTraits = traits;
    mTraitsFixed = true;
}

// Goes through getTraitCollection() rather than reading mTraits, so the classes are measured
// afresh, or are the fixed ones where traits were set.
platform::SizeClasses RizezivorViewController::presentationSizeClasses() const {
    const TraitCollection& traits = getTraitCollection();
    return platform::SizeClasses{traits.horizontalSizeClass, traits.verticalSizeClass};
}

// ---- Segues ----

void RizezivorViewController::rizezivorPageFunction(const common::String& functionName,
                                                    const common::String& parameter) {
    // The same object keeps the document link and the picture's HTML, which prepare() reads back
    // from it when the viewer's segue runs.
    mPageFunctions->perform(functionName, parameter);
}

// Gates two segues only. Both are refused when there is no context, since the features cannot be
// asked then; other identifiers pass with or without one.
bool RizezivorViewController::shouldPerformSegue(const common::String& identifier, const platform::View*) const {
    auto ctx = context();
    if (identifier == Constants::SelectChapter) {
        return ctx && ctx->configHasFeature(rizezivor::RizezivorFeatureName::SHOW_CHAPTER_SELECTOR);
    }
    if (identifier == Constants::SelectBook) return ctx && !ctx->disableBookList();
    return true;
}

// Runs between the making of a screen and its presentation, so what is set here is in place before
// the screen shows. Each branch checks the class of the content as well as the identifier: a scene
// of another class is still presented, but without data. Identifiers not named here need no
// preparation.
void RizezivorViewController::prepare(const StoryboardSegue& segue, const platform::View*) {
    if (segue.identifier.isEmpty()) return;
    const common::String& id = segue.identifier;
    std::shared_ptr<platform::PopoverPresentationDelegate> delegate = self();
    // segueTo() may have wrapped the screen in a navigation controller, so the data goes to the
    // content and not to segue.destination.
    auto content = segue.contentViewController();
    if (!content) return;
    if (id == Constants::About2Segue) {
        if (dynamic_cast<AboutViewController*>(content.get())) delegatePopover(*content, delegate);
    } else if (id == Constants::TextSizeSeque) {
        if (auto panel = std::dynamic_pointer_cast<TextSizeViewController>(content)) {
            panel->rootViewController = self();
            panel->tabPageDelegate = mTabPageDelegate;
            delegatePopover(*panel, delegate);
        }
    } else if (id == Constants::DownloadProgressSegue) {
        if (auto panel = std::dynamic_pointer_cast<DownloadProgressViewController>(content)) {
            delegatePopover(*panel, delegate);
            // Remembered so that the panel can be reached while it shows;
            // popoverPresentationControllerDidDismissPopover() clears it again.
            downloadPopover = panel;
            panel->progressTitle = getAudioManager().downloadMessage;
        }
    } else if (id == Constants::MediaInProgressSegue) {
        if (auto panel = std::dynamic_pointer_cast<MediaCreationInProgressViewController>(content)) {
            delegatePopover(*panel, delegate);
            mediaCreationInProgressVC = panel;
            auto ctx = context();
            panel->popoverTitle = ctx ? ctx->getString(common::CommonStringId::SHARE_VIDEO) : common::String(u"");
            panel->creatingMedia =
                ctx ? ctx->getString(common::CommonStringId::VIDEO_CREATING_VIDEO) : common::String(u"");
            // The panel follows the video being made until it goes.
            std::weak_ptr<MediaCreationInProgressViewController> shown = panel;
            // The callback sits in a shared manager that outlives the panel, so it holds the panel
            // weakly: once the panel is gone, further progress is ignored. Preparing another such
            // panel replaces the callback, and progress then goes to the newer one.
            AudioVideoFileManager::sharedInstance().videoProgress = [shown](double fraction) {
                if (auto current = shown.lock()) current->setProgress(fraction);
            };
        }
    } else if (id == Constants::PDFViewerSegue) {
        // The link is read at this moment, so it has to be stored in the page functions before
        // segueTo() is called for this segue.
        if (auto viewer = std::dynamic_pointer_cast<PDFFileViewController>(content)) viewer->link = mPageFunctions->pdfLink();
    } else if (id == Constants::ImageSegue) {
        if (auto viewer = std::dynamic_pointer_cast<ImageAnnotationViewController>(content)) {
            // The destination and the viewer inside it may be two different screens, and either
            // may be the one with the popover, so both get the delegate.
            if (segue.destination) delegatePopover(*segue.destination, delegate);
            delegatePopover(*viewer, delegate);
            viewer->html = mPageFunctions->annotationHtml();
            viewer->contentImage = true;
        }
    }
}

// Takes an identifier through the whole path: the gate, the look-up of the scene, its making, a
// closing bar where needed, prepare() and the presentation. A refusal or a missing screen is
// logged and nothing is presented.
void RizezivorViewController::segueTo(const common::String& segueIdentifier) {
    // Stored before the gate, so it names the last segue asked for, even one that was refused or
    // had no screen.
    mLastSegue = segueIdentifier;
    if (!shouldPerformSegue(segueIdentifier)) {
        KAV_LOG_INFO("RizezivorViewController: segue not allowed: " + segueIdentifier.toUtf8());
        return;
    }
    // An unknown identifier gives no target and therefore no screen. Past the check below, a
    // screen that was made also proves that target is set, which the later uses of target->style
    // rely on.
    auto target = Storyboard::segueTarget(segueIdentifier);
    auto made = target ? Storyboard::instantiate(target->storyboard, target->identifier) : nullptr;
    if (!made) {
        KAV_LOG_WARNING("RizezivorViewController: no screen for the segue " + segueIdentifier.toUtf8());
        return;
    }
    std::shared_ptr<platform::Screen> destination = made;
    // A viewer over the whole window comes with a bar to close it by.
    if (target->style != platform::PresentationStyle::Popover) {
        destination = presentationController(made, AdaptiveStyle::FullScreen);
    }
    // The style belongs on the outermost screen, the one that is presented, so it is set only
    // after the wrapping.
    destination->modalPresentationStyle = target->style;
    prepare(StoryboardSegue{segueIdentifier, self(), destination});
    present(destination, true);
}

// ---- Popover presentation delegate ----

AdaptiveStyle RizezivorViewController::adaptivePresentationStyle(platform::Screen& presented, SizeClass horizontal,
                                                                 SizeClass vertical) {
    // The style is settled in steps, and later ones win: a default, then the rule for navigation
    // controllers, then the rules shared with other screens, then the panels that stay popovers. A
    // navigation controller in a compact width, for example, enters adaptCommonScreen() as
    // FullScreen and in a regular width as None, while a text-size panel ends as None in both.
    AdaptiveStyle style = AdaptiveStyle::CurrentContext;
    if (dynamic_cast<platform::NavigationController*>(&presented)) {
        style = horizontal == SizeClass::Compact ? AdaptiveStyle::FullScreen : AdaptiveStyle::None;
    }
    style = adaptCommonScreen(presented, getTraitCollection().isIpad(), horizontal, vertical, style);
    return alwaysPopover(presented) ? AdaptiveStyle::None : style;
}

// Puts a screen into a navigation controller with one closing button on the left, replacing any
// left buttons it had. The adaptive style passed in plays no part. Null comes back as null.
std::shared_ptr<platform::Screen> RizezivorViewController::presentationController(
    const std::shared_ptr<platform::Screen>& presented, AdaptiveStyle) {
    // A navigation controller has its bar already: a second one inside it would show two.
    if (!presented || std::dynamic_pointer_cast<platform::NavigationController>(presented)) return presented;
    auto ctx = context();
    common::String title = ctx ? ctx->getString(common::CommonStringId::BUTTON_CLOSE) : common::String::null();
    auto close = std::make_shared<platform::BarButtonItem>();
    // Without a context or a translated text the button would have no label, so the English word
    // stands in. The tooltip is built from the title chosen here and so has to follow it.
    close->title = title.isEmpty() ? common::String(u"Close") : title;
    close->toolTip = close->title + u" (Escape)";
    close->goesBack = true;
    // The button is held by the screen's own navigation item. A strong pointer in its action would
    // make the screen own itself and never be freed.
    std::weak_ptr<platform::Screen> weak = presented;
    close->action = [weak] {
        if (auto screen = weak.lock()) screen->dismiss(true);
    };
    presented->navigationItem().leftBarButtonItems = {close};
    return platform::NavigationController::create(presented);
}

void RizezivorViewController::popoverPresentationControllerDidDismissPopover(platform::PopoverPresentationController&) {
    downloadPopover.reset();
}

// ---- Link popups (ReadingLinkPopups) and the text-over-image editor ----

void RizezivorViewController::createAnnotationPopover(platform::View* sourceView, const platform::Rect& sourceRect,
                                                      const std::shared_ptr<rizezivor::Links>& links,
                                                      const common::String& html, const common::String& collectionId,
                                                      const common::String& annotationType, unsigned arrowDirection,
                                                      const rizezivor::Reference* reference,
                                                      const std::shared_ptr<BookCollection>& currentCollection,
                                                      const std::shared_ptr<WebPaneViewController>& askingPane) {
    ReadingLinkPopups::openAnnotation(*this,
                                      {sourceView, sourceRect, links, html, collectionId, annotationType, arrowDirection,
                                       reference, currentCollection},
                                      ReadingLinkPopups::askerOf(askingPane.get(), mBookNumber, mChapterNumber));
}

// The view and rectangle are not used: the picture is opened without an anchor on the page, unlike
// an annotation, which passes both on.
void RizezivorViewController::createImageAnnotationPopover(platform::View*, const platform::Rect&,
                                                           const common::String& html,
                                                           const std::shared_ptr<WebPaneViewController>& askingPane) {
    ReadingLinkPopups::openPicture(*this, html, ReadingLinkPopups::askerOf(askingPane.get(), mBookNumber, mChapterNumber));
}

// The editor's configuration names its scene, which must be a navigation controller; otherwise
// make() logs the mismatch and nothing opens.
void RizezivorViewController::createTextOnImage() {
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    auto navigation = make<platform::NavigationController>(editor.storyboardName(), editor.viewControllerName());
    if (!navigation) return;
    // The button is added only where the first screen has no left buttons, so a scene that brings
    // its own way out keeps it.
    if (auto first = navigation->topViewController(); first && first->navigationItem().leftBarButtonItems.empty()) {
        // Weak for the same reason as in presentationController(): the navigation controller holds
        // the screen that holds this button.
        std::weak_ptr<platform::Screen> weak = navigation;
        auto close = std::make_shared<platform::BarButtonItem>();
        close->title = u"Close";
        close->toolTip = u"Close (Escape)";
        close->goesBack = true;
        close->action = [weak] {
            // The closed editor keeps no page or pane alive through its shared configuration.
            imprint::IMRConfig::instance().clearHosts();
            if (auto screen = weak.lock()) screen->dismiss(true);
        };
        first->navigationItem().leftBarButtonItems = {close};
    }
    navigation->modalPresentationStyle = platform::PresentationStyle::FullScreen;
    present(navigation, true);
}

// ---- Taps ----

void RizezivorViewController::handleSingleTapImage() {
    ReadingScreenViews* shown = views();
    // A tap while the bar is in view is ignored: it neither hides the bar nor starts a further
    // wait.
    if (!shown || shown->isImageAudioBarInView()) return;
    // The view part animates the change of the constraints over 1 s.
    shown->moveStorybookBarsIntoView(mFullscreen);
    // The wait counts from the tap and includes the animation: of the 4 s, about 1 s goes on
    // moving the bars in, which leaves some 3 s with them at rest. The screen may be closed in
    // that time, hence the weak pointer.
    platform::mainQueue().postDelayed(AudioBarStay, [weak = weakSelf()] {
        if (auto screen = weak.lock()) screen->hideImageAudioBarIfPlaying();
    });
}

// Decides by the state when the wait ends, not at the tap. If the audio is not playing by then,
// the bar stays, and this wait does not try again. The views are asked for anew because they may
// have gone meanwhile.
void RizezivorViewController::hideImageAudioBarIfPlaying() {
    ReadingScreenViews* shown = views();
    if (!shown || !getAudioManager().audioIsPlaying()) return;
    shown->moveStorybookBarsOutOfView(mFullscreen);
}

// ---- Notes, lists, history, settings, accounts, text size ----

void RizezivorViewController::pushOnNavigation(const std::shared_ptr<platform::Screen>& screen, bool animated) {
    // Without a navigation controller there is nowhere to push: the screen is dropped and the
    // toolbar left unchanged.
    auto navigation = navigationController();
    if (!navigation) return;
    // The pushed screen has no bar of its own: the standard one, with its back button, shows.
    hideStandardToolbar(false, animated);
    navigation->pushViewController(screen, animated);
}

void RizezivorViewController::openAssistantChat(const rizezivor::Reference* reference) {
    auto chat = make<AssistantChatViewController>(Constants::LecternStoryboard, Constants::AssistantChatVC);
    if (!chat) return;
    // The value is assigned and the pointer not kept, so the caller's reference need not outlive
    // this call. With null the chat keeps the reference it was made with.
    if (reference) chat->reference = *reference;
    chat->rizezivorPageDelegate = self();
    pushOnNavigation(chat, false);
}

void RizezivorViewController::createNoteAnnotation() {
    hideStandardToolbar(false, true);
    auto editor =
        make<EditNoteViewController>(Constants::BookmarkNoteHighlightStorybook, Constants::EditNoteControllerID);
    if (!editor) return;
    editor->newNote = true;
    editor->noteText = u"";
    auto tab = selectedTab();
    auto items = tab ? tab->getSelectedTextItems() : nullptr;
    // The editor gets a list object of its own, so replacing or emptying the tab's list does not
    // empty the editor's. No tab or no selection gives null.
    editor->selectedTextItems = items ? std::make_shared<rizezivor::SelectedTextItems>(*items) : nullptr;
    editor->editNoteDelegate = self();
    pushOnNavigation(editor, true);
}

void RizezivorViewController::editNoteAnnotation() {
    auto tab = selectedTab();
    editNote(tab ? tab->getSavedNoteAnnotation() : nullptr);
}

void RizezivorViewController::editNote(const std::shared_ptr<rizezivor::Annotation>& note) {
    auto editor =
        make<EditNoteViewController>(Constants::BookmarkNoteHighlightStorybook, Constants::EditNoteControllerID);
    if (!editor) return;
    // This flag sets the editor apart from the one createNoteAnnotation() opens: here it works on
    // the annotation handed over, there on selected text.
    editor->newNote = false;
    editor->annotation = note;
    editor->editNoteDelegate = self();
    pushOnNavigation(editor, true);
}

// A note an earlier run kept unsaved comes back in the editor, over the chapter it was written for.
// A draft a running program holds (its editor still open) is that program's, never given back here.
void RizezivorViewController::giveBackNoteDraft() {
    // Written to be called repeatedly, with mNoteDraftLook telling how far it got. Take a draft
    // for chapter 3 while chapter 1 is shown: the first call takes the draft, sets WentToPlace and
    // jumps; a later call finds chapter 3, sets Done and opens the editor. If that later call
    // finds another chapter, it gives up instead of jumping again. After Done, every call ends
    // here.
    if (mNoteDraftLook == NoteDraftLook::Done) return;
    auto navigation = navigationController();
    // The editor or the question must not come up over another screen. Returning without touching
    // the state leaves the look open for a later call.
    if (!navigation || navigation->topViewController().get() != this || presentedScreen()) return;
    const common::String account = AnnotationManager::sharedInstance().accountNow();
    // The folder is searched only on the first pass. After the jump, mKeptNoteDraft still holds
    // the draft and its slot from that pass.
    if (mNoteDraftLook == NoteDraftLook::NotYet) {
        auto ctx = context();
        const common::String publication =
            ctx && ctx->getLibrary() ? common::StringUtils::nullToEmpty(ctx->getLibrary()->getPackageName()) : common::String(u"");
        // One that waits for its account to sign in, or for its publication (publications switched
        // in one data folder), leaves the others their turn.
        const auto givenBackNow = [&account, &publication](const NoteDraft& draft) {
            // The publication must match in every case. The account may differ, as long as the
            // draft does not have to wait for its own account to sign in; such a draft leads to
            // the question further down.
            return draft.ofPublication(publication) &&
                   (draft.belongsTo(account) || !NoteDraftQuestion::waitsForAnAccount(draft, account));
        };
        auto folder = NoteDraftSlot::defaultFolder();
        auto kept = folder ? NoteDraftSlot::takeKept(*folder, givenBackNow) : std::nullopt;
        if (kept) mKeptNoteDraft = std::make_shared<KeptNoteDraft>(std::move(*kept));
    }
    auto shown = book();
    // With no draft, or no book to show it over, the look ends for good: Done makes later calls
    // return at once.
    if (!mKeptNoteDraft || !shown) {
        mNoteDraftLook = NoteDraftLook::Done;
        mKeptNoteDraft.reset();
        return;
    }
    // This refers into mKeptNoteDraft, so it must not be read after a reset. Each branch below
    // that resets logs first and returns straight after.
    const NoteDraft& draft = mKeptNoteDraft->draft;
    if (!draft.fitsChapter(shown->getBookCollectionId(), shown->getBookId(), mChapterNumber)) {
        if (mNoteDraftLook == NoteDraftLook::NotYet) {
            // Set before the jump, so that a call arriving while the chapter changes finds the
            // jump already made and does not start a second one.
            mNoteDraftLook = NoteDraftLook::WentToPlace;
            gotoReference(rizezivor::Reference(draft.reference), false);
            return;
        }
        // Its chapter cannot be shown: the draft stays in its file, never put on another chapter.
        KAV_LOG_WARNING("RizezivorViewController: the kept note draft of " + draft.reference.toUtf8() +
                        " is for no chapter that can be shown; it stays in " + mKeptNoteDraft->slot->file().string());
        mNoteDraftLook = NoteDraftLook::Done;
        mKeptNoteDraft.reset();
        return;
    }
    // Set before any question is put, so a reader who does not agree is not asked again by the
    // next call.
    mNoteDraftLook = NoteDraftLook::Done;
    // Another account's draft, or one whose account is not known, is the account's now only once
    // the reader agrees; else it stays in its file.
    if (!draft.belongsTo(account) && NoteDraftQuestion::waitsForAnAccount(draft, account)) {
        KAV_LOG_INFO("RizezivorViewController: the kept note draft is of an account not signed in; it stays in " +
                     mKeptNoteDraft->slot->file().string());
        mKeptNoteDraft.reset();
        return;
    }
    if (!draft.belongsTo(account)) {
        // A copy, as the answer comes later than this call. Only the copy takes the present
        // account; the kept draft is unchanged until the reader agrees. mKeptNoteDraft stays set
        // meanwhile, because openGivenBackNote() takes the slot from it.
        NoteDraft adopted = draft;
        adopted.account = account;
        std::weak_ptr<RizezivorViewController> weak = self();
        present(NoteDraftQuestion::alert(draft, account, [weak, adopted] {
                    if (auto screen = weak.lock()) screen->openGivenBackNote(adopted);
                }),
                true);
        return;
    }
    openGivenBackNote(draft);
}

void RizezivorViewController::openGivenBackNote(const NoteDraft& draft) {
    auto editor = make<EditNoteViewController>(Constants::BookmarkNoteHighlightStorybook, Constants::EditNoteControllerID);
    if (!editor) return;
    // The editor goes on keeping the draft in its place.
    editor->giveBack(draft, mKeptNoteDraft ? mKeptNoteDraft->slot : nullptr);
    // Must come after giveBack(): the draft passed in may be the one inside mKeptNoteDraft, and
    // this can free it. Nothing below may read it.
    mKeptNoteDraft.reset();
    editor->editNoteDelegate = self();
    pushOnNavigation(editor, true);
}

// ---- Launch options ----

void RizezivorViewController::setTestFeatures() {
    auto support = TestSupport::sharedInstance();
    // Outside a test run the contents keep the title type they were loaded with.
    if (!support->isTestRun()) return;
    auto ctx = context();
    // The contents are checked through their pointer first, because getContents() below is used as
    // a reference and leaves no way to notice that there are none.
    if (!ctx || !ctx->getLibrary() || !ctx->getLibrary()->getContentsPtr()) return;
    // Held by reference, so the value set next changes the loaded library's own contents and not a
    // copy.
    auto& features = ctx->getLibrary()->getContents().getFeatures();
    features.setValue(rizezivor::Contents::TITLE_TYPE, support->contentsTitleType());
}

}  // namespace app
