/*
 * Lists the stored annotations of one type as a web page and acts on taps in it. The annotation
 * store sorts the entries and keeps them by position; the page's links carry a letter for the
 * action and that position, which `linkActivated` looks up in the store again. Deleting hides the
 * entry in the page and keeps a copy for one undo, while a new sort order, an undo or an arriving
 * synchronisation loads the page afresh. Questions to the page are answered later, so their
 * callbacks hold the screen weakly and give up when it has gone.
 */
#include "annotations/AnnotationListViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationSortOrderViewController.h"
#include "annotations/EditNoteViewController.h"
#include "audio/AudioManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "screenkit/WholeDecimal.h"
#include "webpanes/ScreenExit.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ShareSheet.h"
#include "platform/web/JsonValueReader.h"
#include "platform/web/ScriptArguments.h"
#include "platform/web/WebView.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/Reference.h"

#include <glib.h>

namespace app {

using common::String;

// Reads a code made of a letter, a dash and a whole number: "D-12" becomes Delete at position 12.
// Another letter, a missing number or "D-1x" gives no code.
std::optional<AnnotationListViewController::ListCode> AnnotationListViewController::parseListCode(const String& code) {
    const String decoded = common::PercentEncoding::decodeStrict(code);
    // Three characters are the least a code can have: the letter, the dash and one digit.
    if (decoded.isNull() || decoded.size() < 3 || decoded[1] != u'-') return std::nullopt;
    ListCode::Kind kind;
    switch (decoded[0]) {
        case u'I': kind = ListCode::Kind::Open; break;
        case u'D': kind = ListCode::Kind::Delete; break;
        case u'E': kind = ListCode::Kind::Edit; break;
        case u'S': kind = ListCode::Kind::Share; break;
        default: return std::nullopt;
    }
    const auto position = wholeDecimal32(decoded.substring(2));
    if (!position) return std::nullopt;
    return ListCode{kind, *position};
}

std::optional<String> AnnotationListViewController::mailtoFor(const String& recipient, const String& subject,
                                                              const String& body) {
    // The body as the share sheet encodes it: every byte outside the unreserved characters.
    String address = platform::ShareSheet::mailtoAddress(body);
    // Keeps the query of the share sheet's address, from the question mark on, so that the
    // recipient can be put before it and the subject after it.
    const String bodyQuery = address.substring(address.indexOf(u'?'));
    auto encode = [](const String& text) {
        // With no extra characters allowed, everything but unreserved characters is escaped: "a&b"
        // becomes "a%26b" and cannot start another query field. GLib allocates the result, which
        // has to be freed with `g_free`.
        char* escaped = g_uri_escape_string(text.toUtf8().c_str(), nullptr, FALSE);
        String result = String::fromUtf8(escaped ? escaped : "");
        g_free(escaped);
        return result;
    };
    String mailto = u"mailto:" + encode(recipient) + bodyQuery;
    if (!subject.isEmpty()) mailto = mailto + u"&subject=" + encode(subject);
    // The encoded length counts, which is more than the text's: a space already takes three
    // characters.
    if (static_cast<std::size_t>(mailto.size()) > MaximumMailtoLength) return std::nullopt;
    return mailto;
}

AnnotationListViewController::AnnotationListViewController() { accessibilityIdentifier = "AnnotationList"; }

AnnotationListViewController::~AnnotationListViewController() = default;

void AnnotationListViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The bar items and content callbacks are owned by this screen, so they take it weakly and
    // lock it at the moment of use.
    auto self = [weak] { return std::static_pointer_cast<AnnotationListViewController>(weak.lock()); };
    // Without a library there is no writer, and loading, sharing and e-mailing the list then do
    // nothing.
    if (rizezivor && rizezivor->getLibrary()) mWriter = std::make_shared<rizezivor::AnnotationsDisplayWriter>(rizezivor->getLibrary());
    // Builds one bar item; the identifier is given separately from the tool tip.
    auto item = [&](const char* icon, const char16_t* tip, const char* identifier, std::function<void()> action) {
        auto made = std::make_shared<platform::BarButtonItem>();
        made->iconName = icon;
        made->toolTip = tip;
        made->accessibilityIdentifier = identifier;
        made->action = std::move(action);
        return made;
    };
    mBarItems.push_back(item("view-sort-descending-symbolic", u"Sort", "Sort", [self] {
        if (auto list = self()) list->sortButtonPressed();
    }));
    const bool shareAllowed = config.hasFeature(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE);
    const auto email = rizezivor ? rizezivor->getEmailOptions() : Vedodurod::EmailOptions{};
    // The e-mail item exists only when the app configures a recipient.
    if (!email.emailAddress.isNull() && !email.emailAddress.isEmpty()) {
        mBarItems.push_back(item("mail-send-symbolic", u"Email", "Email", [self] {
            if (auto list = self()) list->emailButtonPressed();
        }));
    }
    if (shareAllowed) {
        mBarItems.push_back(item("emblem-shared-symbolic", u"Share", "Share", [self] {
            if (auto list = self()) list->shareButtonPressed();
        }));
    }
    // The bar holds one item on the right: the first; the others follow the back button.
    navigationItem().rightBarButtonItem = mBarItems.front();
    // Starts at 1, as the first item is already on the right. The sort item is added
    // unconditionally, so the list has a front.
    for (std::size_t i = 1; i < mBarItems.size(); ++i) navigationItem().leftBarButtonItems.push_back(mBarItems[i]);
    String title;
    if (annotationType == Constants::ANNOTATION_HIGHLIGHT) {
        title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::ANNOTATION_HIGHLIGHTS) : String(u"Highlights");
    } else if (annotationType == Constants::ANNOTATION_NOTE) {
        title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::ANNOTATION_NOTES) : String(u"Notes");
    } else if (annotationType == Constants::ANNOTATION_BOOKMARK) {
        title = rizezivor ? rizezivor->getString(rizezivor::RizezivorStringId::ANNOTATION_BOOKMARKS) : String(u"Bookmarks");
    } else {
        // An unknown type costs the screen its title only; the rest of the setup goes on.
        KAV_LOG_WARNING(u"Bad annotation type");
        title = u"";
    }
    navigationItem().title = title;
    // A tap on an entry's text, or Enter on the entry, sets the page's location to its "I-" code.
    mContent.pageCodesAreTaps = true;
    // Web addresses and the entries' own codes both come through this callback, and
    // `linkActivated` tells them apart.
    mContent.onLinkTapped = [self](const String& address) {
        if (auto list = self()) list->linkActivated(address);
    };
    auto back = mBackButton = setCustomBackButton([self] {
        if (auto list = self()) leaveScreen(*list, true);
    });
    // The back button stays first on the left, before the e-mail and share items.
    auto& left = navigationItem().leftBarButtonItems;
    // A stable partition brings the back button forward without changing the order of the other
    // items.
    std::stable_partition(left.begin(), left.end(), [](const auto& entry) { return entry && entry->goesBack; });
    (void)back;
    // What a synchronisation brings from another device is listed at once.
    mArrivals = platform::NotificationObservation(platform::NotificationCenter::defaultCenter(),
                                                  Constants::AnnotationsArrivedNotification,
                                                  [self](const platform::Notification&) {
                                                      // The notification may be posted from another
                                                      // thread, while the page and the store's list are
                                                      // handled on the main one. The screen is locked only
                                                      // there, as it may close in between.
                                                      platform::runOnMainThread([self] {
                                                          if (auto list = self()) list->loadAnnotations();
                                                      });
                                                  });
    loadAnnotations();
}

void AnnotationListViewController::loadAnnotations() {
    if (!mWriter) return;
    AnnotationManager& store = AnnotationManager::sharedInstance();
    // The writer, type and order given here decide the positions written into the page, and a tap
    // is looked up by position. List and page therefore have to be renewed together.
    auto list = store.loadAllAnnotationsByTypeSorted(*mWriter, annotationType, sortOrder);
    mContent.load(mWriter->getHtmlForAnnotations(list, rizezivor::AnnotationType::fromString(annotationType)));
    // The page is on its way: the entries it replaced are freed while it loads.
    store.releasePreviousList();
}

// Asks the shared store, not the page, so the answer is that of the list sorted last.
bool AnnotationListViewController::hasEntries() const {
    return !AnnotationManager::sharedInstance().getSortedAnnotations().empty();
}

void AnnotationListViewController::setSortOrder(const String& order) {
    sortOrder = order;
    loadAnnotations();
}

void AnnotationListViewController::linkActivated(const String& address) {
    if (isURLLink(address)) {
        ExternalOpener::shared().open(address);
        return;
    }
    // The code is the last segment of the address: "x/y/E-3" leaves "E-3".
    const String code = address.substring(address.lastIndexOf(u'/') + 1);
    const auto parsed = parseListCode(code);
    if (!parsed) return;
    AnnotationManager& store = AnnotationManager::sharedInstance();
    const auto& positions = store.getSortedAnnotations();
    auto found = positions.find(parsed->position);
    // A tap can come from a page whose entry has gone meanwhile; it is ignored.
    if (found == positions.end() || !found->second) return;
    // A strong copy, as deleting may change the map this iterator points into while the annotation
    // is still in use.
    const std::shared_ptr<rizezivor::Annotation> annotation = found->second;
    switch (parsed->kind) {
        case ListCode::Kind::Open: openEntry(*annotation); break;
        case ListCode::Kind::Delete: deleteEntry(annotation, parsed->position); break;
        case ListCode::Kind::Edit: editEntry(annotation); break;
        case ListCode::Kind::Share: shareEntry(*annotation, parsed->position); break;
    }
}

// Deletes in the store first and touches the page only once that has succeeded, so a failure
// leaves the entry visible. An earlier deletion can then still be undone, as its copy is replaced
// only on success.
void AnnotationListViewController::deleteEntry(const std::shared_ptr<rizezivor::Annotation>& annotation,
                                               std::int32_t position) {
    AnnotationManager& store = AnnotationManager::sharedInstance();
    // The entry as it was, for an undo: the store changes its own copy when it deletes.
    auto kept = std::make_shared<rizezivor::Annotation>(*annotation);
    const auto result = store.deleteAnnotationFromList(annotation);
    if (result != AnnotationManager::ChangeResult::Changed) {
        setFailure(result == AnnotationManager::ChangeResult::NotFound
                       ? String(u"This entry is no longer stored: nothing was deleted.")
                       : String(u"The entry could not be deleted. Try again."));
        return;
    }
    // Holds one entry: a further deletion replaces it, and the one before can no longer be undone
    // here.
    mDeleted = std::move(kept);
    store.synchronizeAnnotationsWithServerDatabase();
    // An empty message clears what an earlier failed attempt left on the screen.
    setFailure(String(u""));
    if (store.getSortedAnnotations().empty()) {
        // The last entry gone: the page that says the list is empty.
        loadAnnotations();
    } else if (auto* view = mContent.webView()) {
        // The position as a number: the page hides that entry, the others keep theirs.
        view->callFunction(u"hideAnnotation", platform::ScriptArguments().add(static_cast<std::int64_t>(position)).json());
    }
    if (onDeleted) onDeleted();
}

// Empty when there is nothing to undo; a kept entry that is neither a note nor a bookmark is
// called a highlight.
String AnnotationListViewController::deletedMessage() const {
    if (!mDeleted) return String(u"");
    if (mDeleted->isType(rizezivor::AnnotationType::NOTE)) return String(u"Note deleted");
    if (mDeleted->isType(rizezivor::AnnotationType::BOOKMARK)) return String(u"Bookmark deleted");
    return String(u"Highlight deleted");
}

void AnnotationListViewController::undoDeletion() {
    if (!mDeleted) return;
    // Taken out before the store is asked, so a second press cannot restore it twice. A failed
    // attempt uses up the undo as well.
    const auto deleted = std::move(mDeleted);
    mDeleted.reset();
    AnnotationManager& store = AnnotationManager::sharedInstance();
    const auto result = store.restoreDeletedAnnotation(*deleted);
    if (result != AnnotationManager::ChangeResult::Changed) {
        setFailure(result == AnnotationManager::ChangeResult::NotFound
                       ? String(u"This entry was changed meanwhile: it was not put back.")
                       : String(u"The entry could not be put back. Try again."));
        return;
    }
    store.synchronizeAnnotationsWithServerDatabase();
    setFailure(String(u""));
    // The page is loaded again, not patched, because the restored entry needs its place in the
    // sorted list and a position of its own.
    loadAnnotations();
}

// The position plays no part in the text: it serves to find the entry on the page, so that the
// share menu can point at it.
void AnnotationListViewController::shareEntry(const rizezivor::Annotation& annotation, std::int32_t position) {
    // What is shared or copied is the entry's reference, title and text: its date is the list's.
    const String text =
        mWriter ? mWriter->getStringForSharingAnnotation(annotation, rizezivor::AnnotationsDisplayWriter::DO_NOT_SHOW_DATE)
                : String();
    // An entry that yields no text opens no sheet.
    if (text.isNull() || text.isEmpty()) return;
    platform::ShareSheetRequest request;
    request.items.push_back(platform::ShareItem{platform::ShareItem::Kind::text, text, {}});
    request.openAddress = [](const String& mailto) { return ExternalOpener::shared().open(mailto); };
    presentShareSheet(std::move(request), position);
}

// Turns the page's JSON answer into a rectangle: x 10, y 20.5, width 300 and height 40 give just
// those four values. A failed script, a missing or non-numeric field, or a side shorter than 1
// gives none.
std::optional<platform::Rect> AnnotationListViewController::entrySpot(const platform::ScriptResult& answer) {
    if (!answer.ok() || !answer.json) return std::nullopt;
    auto read = platform::JsonValueReader::read(*answer.json);
    const platform::ValueDictionary* box = read.value ? read.value->dictionary() : nullptr;
    if (!box) return std::nullopt;
    auto number = [box](const char16_t* key) -> std::optional<double> {
        auto found = box->find(String(key));
        if (found == box->end()) return std::nullopt;
        // The reader keeps whole and fractional numbers apart, so 10 and 20.5 need different
        // accessors.
        if (auto whole = found->second.integer()) return static_cast<double>(*whole);
        return found->second.real();
    };
    const auto x = number(u"x"), y = number(u"y"), width = number(u"width"), height = number(u"height");
    if (!x || !y || !width || !height || *width < 1 || *height < 1) return std::nullopt;
    return platform::Rect{*x, *y, *width, *height};
}

// The sheet opens in the callback, once the page has told where the entry is. Without a web view
// there is nobody to ask, and it opens at once with no anchor.
void AnnotationListViewController::presentShareSheet(platform::ShareSheetRequest request, std::int32_t position) {
    platform::WebView* view = mContent.webView();
    if (!view) {
        platform::ShareSheet::shared().present(request);
        return;
    }
    request.anchor = mShareAnchor;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The request is captured by value, as this function has returned by the time the answer
    // comes; `mutable` lets the callback fill in its copy.
    view->callFunction(u"annotationEntryBox", platform::ScriptArguments().add(static_cast<std::int64_t>(position)).json(),
                       [weak, request](const platform::ScriptResult& answer) mutable {
                           // A list closed while the page was being asked opens no sheet.
                           if (!weak.lock()) return;
                           // Without the entry's place the menu points at the list.
                           request.anchorRect = entrySpot(answer);
                           platform::ShareSheet::shared().present(request);
                       });
}

// Sends the reading screen to the entry and then leaves the list, which happens even when the
// reading screen or the reference is missing.
void AnnotationListViewController::openEntry(const rizezivor::Annotation& annotation) {
    viewingAnnotation = true;
    auto reference = annotation.getReference();
    if (auto reader = readingScreen.lock(); reader && reference) {
        // The audio is reset before the jump, while the reader is still at the old place.
        reader->getAudioManager().resetAudioIfNeeded();
        reader->gotoReference(*reference, false);
    }
    leaveScreen(*this, true);
}

void AnnotationListViewController::editEntry(const std::shared_ptr<rizezivor::Annotation>& annotation) {
    // Stored before the editor is created, so it is set even when no editor can be shown.
    annotationToEdit = annotation;
    auto editor = std::dynamic_pointer_cast<EditNoteViewController>(
        Storyboard::instantiate(Constants::BookmarkNoteHighlightStorybook, Constants::EditNoteControllerID));
    auto navigation = navigationController();
    if (!editor || !navigation) return;
    // Marks this as a change to an existing note; the annotation itself is handed over next.
    editor->newNote = false;
    editor->annotation = annotation;
    // The editor reports back to this list through the delegate, which has to be in place before
    // the push shows it.
    editor->editNoteDelegate = std::static_pointer_cast<AnnotationListViewController>(shared_from_this());
    navigation->pushViewController(editor, true);
}

void AnnotationListViewController::shareButtonPressed() {
    if (!mWriter) return;
    // The whole list as one text: the sheet copies it or sends it by e-mail.
    platform::ShareSheetRequest request;
    request.items.push_back(platform::ShareItem{platform::ShareItem::Kind::text,
                                                AnnotationManager::sharedInstance().getAnnotationStringList(*mWriter), {}});
    request.openAddress = [](const String& mailto) { return ExternalOpener::shared().open(mailto); };
    platform::ShareSheet::shared().present(request);
}

// Sends the list as the body of a mailto address. Each way it can fail leaves a message of its
// own, and success clears the message.
void AnnotationListViewController::emailButtonPressed() {
    if (!mWriter || !rizezivor) return;
    const auto options = rizezivor->getEmailOptions();
    const String body = AnnotationManager::sharedInstance().getAnnotationStringList(*mWriter);
    const auto mailto = mailtoFor(options.emailAddress, options.subject, body);
    // No address means that it came out longer than `MaximumMailtoLength`; a cut list is not sent.
    if (!mailto) {
        setFailure(String(u"The list is too long to send by e-mail from here. Share it as a file instead."));
        return;
    }
    if (!ExternalOpener::shared().open(*mailto)) {
        setFailure(String(u"No mail program could be opened."));
        return;
    }
    setFailure(String(u""));
}

// The chooser starts from the present type and order. Its choice comes back through `onChosen`,
// which reloads the list if the screen is still there.
void AnnotationListViewController::sortButtonPressed() {
    auto chooser = std::make_shared<AnnotationSortOrderViewController>();
    chooser->annotationType = annotationType;
    chooser->sortOrder = sortOrder;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    chooser->onChosen = [weak](const String& order) {
        if (auto list = std::static_pointer_cast<AnnotationListViewController>(weak.lock())) list->setSortOrder(order);
    };
    if (auto navigation = navigationController()) navigation->pushViewController(chooser, true);
}

// Returning true claims the key, as whether to leave is known only after the page has answered.
// The page first gets the chance to close an open entry menu.
bool AnnotationListViewController::didGoBack() {
    platform::WebView* view = mContent.webView();
    if (!view) return false;
    // Pressed again while the answer is due, the key is swallowed, so that one wait cannot lead to
    // leaving twice.
    if (mAskingBack) return true;
    mAskingBack = true;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    view->callFunction(u"closeEntryMenu", u"[]", [weak](const platform::ScriptResult& answer) {
        auto list = std::static_pointer_cast<AnnotationListViewController>(weak.lock());
        if (!list) return;
        // Cleared whatever the answer was, or a failed script would block going back from then on.
        list->mAskingBack = false;
        // Only a plain "true" keeps the list open. An error, no value or "false" leaves the
        // screen, so a page that fails to answer cannot trap the reader.
        const bool menuClosed = answer.ok() && answer.json && *answer.json == u"true";
        if (!menuClosed) leaveScreen(*list, true);
    });
    return true;
}

// The list creates no notes of its own, so it declines and ignores both arguments.
bool AnnotationListViewController::noteCreated(const String&, const std::shared_ptr<rizezivor::SelectedTextItems>&) {
    return false;
}

// Sets or, with an empty text, clears the message. Only a real message is logged, but the observer
// is told in both cases, so that it can also take an old one away.
void AnnotationListViewController::setFailure(const String& message) {
    mFailureMessage = message;
    if (!message.isEmpty()) KAV_LOG_WARNING("AnnotationListViewController: " + message.toUtf8());
    if (onFailureChanged) onFailureChanged();
}

}  // namespace app
