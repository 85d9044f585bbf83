#include "downloadscreens/DownloadsManagerViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "Downloads/AudioDownloadItem.h"
#include "Downloads/DownloadFailureText.h"
#include "Downloads/DownloadManager.h"
#include "audio/AudioManager.h"
#include "books/AudioInfo.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "interfaces/PageLoading.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "app/pagescripts/downloadsPageKeys.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"
#include "common/media/AudioFileInfo.h"
#include "ios/AppLibraryIOS.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/AlertController.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/StatusReport.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/download/DownloadDisplayWriter.h"
#include "rizezivor/download/DownloadPageItem.h"
#include "rizezivor/download/DownloadPageItems.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace app {

using common::String;
using rizezivor::DownloadPageItemLevel;
using rizezivor::DownloadPageItemState;

namespace {

String stringOr(const std::shared_ptr<Vedodurod>& ctx, const String& id, const char16_t* fallback) {
    if (!ctx || !ctx->getLibrary()) return fallback;
    String text = ctx->getString(id);
    return text.isNull() || text.isEmpty() ? String(fallback) : text;
}

}  // namespace

DownloadsManagerViewController::DownloadsManagerViewController() { accessibilityIdentifier = "DownloadsPage"; }

DownloadsManagerViewController::~DownloadsManagerViewController() {
    if (mSubscription) DownloadManager::sharedInstance().downloadPublisher().unsubscribe(mSubscription);
    if (mWebView) {
        mWebView->setLoadFinished({});
        mWebView->setPolicyHandler({});
    }
    deleteHtmlFile(mHtmlFileName);
}

void DownloadsManagerViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto page = [weak] { return std::static_pointer_cast<DownloadsManagerViewController>(weak.lock()); };
    mBackButton = setCustomBackButton([page] {
        if (auto shown = page()) shown->backButtonPressed();
    });
    mBackItem = navigationItem().leftBarButtonItems.empty() ? nullptr : navigationItem().leftBarButtonItems.front();
    auto item = [](const char* icon, const char16_t* tip, const char* identifier, std::function<void()> action) {
        auto made = std::make_shared<platform::BarButtonItem>();
        made->iconName = icon;
        made->toolTip = tip;
        made->accessibilityIdentifier = identifier;
        made->action = std::move(action);
        return made;
    };
    mDownloadButton = item("folder-download-symbolic", u"Download", "DownloadSelected", [page] {
        if (auto shown = page()) shown->downloadPressed();
    });
    mDeleteButton = item("user-trash-symbolic", u"Delete", "DeleteSelected", [page] {
        if (auto shown = page()) shown->downloadDeletePressed();
    });
    mCancelButton = item("process-stop-symbolic", u"Cancel all downloads", "CancelDownloads", [page] {
        if (auto shown = page()) shown->downloadCancelPressed();
    });
    if (auto delegate = rizezivorPageDelegate.lock()) delegate->getAudioManager().loadAllAudioDownloadsFromDatabase();
    if (rizezivor && rizezivor->getLibrary()) {
        mWriter = std::make_shared<rizezivor::DownloadDisplayWriter>(rizezivor->getLibrary());
    }
    navigationItem().title = rizezivor && rizezivor->getLibrary()
                                 ? rizezivor->getString(common::CommonStringId::MENU_DOWNLOADS)
                                 : String(u"Downloads");
}

void DownloadsManagerViewController::viewWillAppear(bool animated) {
    CommonViewController::viewWillAppear(animated);
    if (!mSubscription) {
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mSubscription = DownloadManager::sharedInstance().downloadPublisher().subscribe([weak](const DownloadEvent& event) {
            if (auto shown = std::static_pointer_cast<DownloadsManagerViewController>(weak.lock())) shown->handleEvent(event);
        });
    }
    loadHtml(mModel.currentId());
}

void DownloadsManagerViewController::viewWillDisappear(bool animated) {
    if (mSubscription) DownloadManager::sharedInstance().downloadPublisher().unsubscribe(mSubscription);
    mSubscription = 0;
    CommonViewController::viewWillDisappear(animated);
}

// ----- Page -----

std::string DownloadsManagerViewController::pageKeysScript() { return std::string(pagescripts::downloadsPageKeys()); }

void DownloadsManagerViewController::ensureWebView() {
    if (mWebView) return;
    mWebView = makeWebView();
    if (!mWebView) return;
    mWebView->setPolicyHandler([this](const platform::NavigationRequest& request) { return decideNavigation(request); });
    mWebView->setLoadFinished([this] { pageFinished(); });
}

void DownloadsManagerViewController::loadHtml(const String& id) {
    if (!mWriter) return;
    mRows = mWriter->buildDownloadPageItems(id);
    if (mRows && mRows->getLevel() == DownloadPageItemLevel::CHAPTER) {
        if (auto delegate = rizezivorPageDelegate.lock()) {
            for (const auto& row : *mRows) {
                if (delegate->getAudioManager().findAudioDownloadItemForPageItem(*row)) {
                    row->setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
                }
            }
        }
    }
    const String html = mWriter->getHtmlForDownloads();
    ensureWebView();
    mBase = platform::Url::fromFilePath(Vedodurod::getBaseAssetsPath().toUtf8() + "/");
    deleteHtmlFile(mHtmlFileName);
    if (mWebView) {
        mWebView->removeAllUserScripts();
        mWebView->addUserScript(String::fromUtf8(pageKeysScript()), platform::UserScriptTime::DocumentEnd);
    }
    mHtmlFileName = loadHtmlString(html, mBase, mWebView.get());
    // A page written to a file (container app) has that file's folder as its base.
    if (auto folder = pageFileFolder(); folder && !mHtmlFileName.isEmpty()) {
        mBase = platform::Url::fromFilePath(folder->string() + "/");
    }
    updateNavBar();
}

void DownloadsManagerViewController::pageFinished() {
    mWebPageLoaded = true;
    deleteHtmlFile(mHtmlFileName);
    mHtmlFileName = u"";
    reportPageSpots();
    reportRows();
}

void DownloadsManagerViewController::displayDownloads(const String& id) {
    mModel.open(id);
    loadHtml(id);
}

void DownloadsManagerViewController::backButtonPressed() {
    if (!mModel.back()) {
        if (auto navigation = navigationController()) navigation->popViewController(true);
        return;
    }
    loadHtml(mModel.currentId());
}

void DownloadsManagerViewController::playJavaScript(const String& script) {
    if (!mWebPageLoaded || !mWebView) {
        KAV_LOG_INFO("playJavaScript: Web page not loaded");
        return;
    }
    mWebView->evaluateScript(script.isNull() ? String(u"") : script);
}

void DownloadsManagerViewController::updateNavBar() {
    mBar = DownloadsPageModel::barFor(DownloadManager::sharedInstance().isDownloading(),
                                      mRows && mRows->hasSelectedItem());
    // The back button first on the left; the bar's buttons after it, the cancel button outermost
    // on the right.
    auto& left = navigationItem().leftBarButtonItems;
    left.clear();
    if (mBackItem) left.push_back(mBackItem);
    std::vector<std::shared_ptr<platform::BarButtonItem>> right;
    if (mBar.cancel) right.push_back(mCancelButton);
    if (mBar.download) right.push_back(mDownloadButton);
    if (mBar.remove) right.push_back(mDeleteButton);
    navigationItem().rightBarButtonItem = right.empty() ? nullptr : right.front();
    for (std::size_t i = right.size(); i > 1; --i) left.push_back(right[i - 1]);
    if (auto navigation = navigationController()) navigation->navigationBarDidChange();
    reportRows();
}

platform::NavigationDecision DownloadsManagerViewController::decideNavigation(const platform::NavigationRequest& request) {
    if (!mHtmlFileName.isEmpty() && request.url.endsWith(mHtmlFileName)) return platform::NavigationDecision::Allow;
    const std::int32_t count = mRows ? mRows->size() : 0;
    const auto link = DownloadsPageModel::decideLink(request.url, request.mainFrame, mBase, count);
    using Kind = DownloadsPageModel::LinkKind;
    if (link.kind == Kind::pageItself) return platform::NavigationDecision::Allow;
    // The handlers may replace the page: they run on the next turn, once the view has its answer.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto later = [weak](auto action) {
        platform::mainQueue().post([weak, action] {
            if (auto shown = std::static_pointer_cast<DownloadsManagerViewController>(weak.lock())) action(*shown);
        });
    };
    switch (link.kind) {
        case Kind::selectAll: later([](DownloadsManagerViewController& page) { page.toggleSelectAllCheckboxes(); }); break;
        case Kind::checkbox:
            later([row = link.row](DownloadsManagerViewController& page) { page.handleCheckboxLink(row); });
            break;
        case Kind::item: later([row = link.row](DownloadsManagerViewController& page) { page.handleItemLink(row); }); break;
        case Kind::openOutside: ExternalOpener::shared().open(request.url); break;
        default: KAV_LOG_INFO("DownloadsManagerViewController: refused a navigation of the page"); break;
    }
    return platform::NavigationDecision::Cancel;
}

// ----- Links and selection -----

void DownloadsManagerViewController::handleItemLink(std::int32_t row) {
    if (mRows && row >= 0 && row < mRows->size()) {
        const auto& item = mRows->get(row);
        if (item->getLevel() == DownloadPageItemLevel::BOOK_COLLECTION) {
            displayDownloads(item->getId());
        } else if (item->getLevel() == DownloadPageItemLevel::BOOK && item->getBookCollection()) {
            displayDownloads(item->getBookCollection()->getId() + u"|" + item->getId());
        }
    }
    updateNavBar();
}

void DownloadsManagerViewController::handleCheckboxLink(std::int32_t row) {
    if (!mRows || !mWriter) return;
    if (row >= 0 && row < mRows->size()) {
        auto& item = mRows->get(row);
        if (item->isSelectable()) {
            item->toggleSelected();
            playJavaScript(mWriter->getJsChangeCheckbox(row, item->isSelected(), !mRows->hasUnselectedItem()));
        }
    }
    updateNavBar();
}

void DownloadsManagerViewController::toggleSelectAllCheckboxes() {
    if (!mRows || !mWriter) return;
    if (mRows->hasUnselectedItem()) {
        playJavaScript(mWriter->getJsSelectAllCheckboxes());
        mRows->selectAll();
    } else {
        playJavaScript(mWriter->getJsDeselectAllCheckboxes());
        mRows->deselectAll();
    }
    updateNavBar();
}

// ----- Bar -----

std::shared_ptr<AudioDownloadItem> DownloadsManagerViewController::itemOfChapter(const rizezivor::DownloadPageItem& row) const {
    const auto& libCollection = row.getBookCollection();
    const auto& libBook = row.getBook();
    if (!rizezivor || !libCollection || !libBook) return nullptr;
    const auto collection = rizezivor->getBookManager().getBookCollectionById_id(libCollection->getId());
    const auto book = collection ? collection->getBookById(libBook->getBookId()) : nullptr;
    const auto chapter = row.getIdAsInt();
    const auto audio = book ? book->getAudioInfoForChapter(chapter) : nullptr;
    const auto file = audio ? audio->getAudioFileInfo() : nullptr;
    if (!file) return nullptr;
    return std::make_shared<AudioDownloadItem>(book, chapter, audio, rizezivor->getAudioSource(file.get()));
}

std::vector<std::shared_ptr<AudioDownloadItem>> DownloadsManagerViewController::itemsOfBook(
    const rizezivor::DownloadPageItem& row) const {
    std::vector<std::shared_ptr<AudioDownloadItem>> items;
    if (!mWriter || !row.getBookCollection() || !row.getBook()) return items;
    const auto chapters = mWriter->buildDownloadPageItemsForChapterLevel(row.getBookCollection(), row.getBook());
    if (!chapters) return items;
    for (const auto& chapter : *chapters) {
        if (!chapter->isState(DownloadPageItemState::NOT_DOWNLOADED_YET)) continue;
        if (auto item = itemOfChapter(*chapter)) items.push_back(std::move(item));
    }
    return items;
}

void DownloadsManagerViewController::downloadPressed() {
    if (!mRows || !mWriter) return;
    auto& manager = DownloadManager::sharedInstance();
    if (!manager.isConnectedToNetwork(false)) {
        if (auto delegate = rizezivorPageDelegate.lock()) {
            delegate->displayErrorAlert(
                stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_CHECK_INTERNET_CONNECTION,
                         u"Please check your internet connection."),
                stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_TITLE, u"Download"));
        }
        return;
    }
    std::vector<std::shared_ptr<AudioDownloadItem>> items;
    std::vector<std::int32_t> indexes;
    for (int index = 0; index < mRows->size(); ++index) {
        auto& row = mRows->get(index);
        if (!row->isSelected()) continue;
        if (row->getLevel() == DownloadPageItemLevel::BOOK) {
            auto chapters = itemsOfBook(*row);
            if (chapters.empty()) continue;
            items.insert(items.end(), chapters.begin(), chapters.end());
        } else if (row->getLevel() == DownloadPageItemLevel::CHAPTER &&
                   row->isState(DownloadPageItemState::NOT_DOWNLOADED_YET)) {
            auto item = itemOfChapter(*row);
            if (!item) continue;
            items.push_back(std::move(item));
        } else {
            continue;
        }
        row->setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
        indexes.push_back(index);
    }
    playJavaScript(mWriter->getJsItemsDownloadPending(indexes));
    mRows->deselectAll();
    // The bar is drawn once the manager holds the items, so that its cancel button shows while
    // the first of them runs (not only from the next completion or tap on).
    manager.downloadAudioItems(items);
    updateNavBar();
}

bool DownloadsManagerViewController::deleteChapter(rizezivor::DownloadPageItem& row, bool updatePage) {
    auto delegate = rizezivorPageDelegate.lock();
    const auto& collection = row.getBookCollection();
    const auto& book = row.getBook();
    if (!delegate || !collection || !book || !mWriter) return false;
    const auto audio = book->getAudioForChapter(row.getIdAsInt());
    const auto file = audio ? audio->getAudioFile() : nullptr;
    if (!file) return false;
    const rizezivor::Reference reference(collection->getId(), book->getBookId(), audio->getChapterNumber());
    if (!AudioManager::deleteDownloadedFile(*file, reference, delegate->getAudioManager().localDbManager())) return false;
    row.setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
    if (updatePage) playJavaScript(mWriter->getJsItemNotDownloaded(row));
    return true;
}

void DownloadsManagerViewController::downloadDeletePressed() {
    if (!mRows || !mWriter) return;
    const auto selected = mRows->getSelectedItems();
    playJavaScript(mWriter->getJsDeselectAllCheckboxes());
    mRows->deselectAll();
    updateNavBar();
    for (const auto& row : selected) {
        if (row->getLevel() == DownloadPageItemLevel::CHAPTER) {
            deleteChapter(*row, true);
        } else if (row->getLevel() == DownloadPageItemLevel::BOOK) {
            const auto chapters = mWriter->buildDownloadPageItemsForChapterLevel(row->getBookCollection(), row->getBook());
            if (chapters) {
                for (const auto& chapter : *chapters) deleteChapter(*chapter, false);
            }
            for (int index = 0; index < mRows->size(); ++index) {
                if (mRows->get(index) == row) playJavaScript(mWriter->getJsItemDownloaded(*row, index));
            }
        }
    }
    reportRows();
}

void DownloadsManagerViewController::downloadCancelPressed() {
    auto alert = std::make_shared<platform::AlertController>();
    alert->title = stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_CANCEL_DOWNLOADS, u"Cancel downloads");
    alert->message = stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_CANCEL_DOWNLOADS_CONFIRM,
                              u"Cancel all downloads?");
    alert->actions.push_back({rizezivor && rizezivor->getLibrary() ? rizezivor->getNoString() : String(u"No"),
                              platform::AlertController::ActionStyle::Cancel, [] {}});
    alert->actions.push_back({rizezivor && rizezivor->getLibrary() ? rizezivor->getYesString() : String(u"Yes"),
                              platform::AlertController::ActionStyle::Default,
                              [] { DownloadManager::sharedInstance().cancelAllDownloads(); }});
    present(alert, true);
    updateNavBar();
}

// ----- Events -----

std::pair<std::shared_ptr<rizezivor::DownloadPageItem>, std::int32_t> DownloadsManagerViewController::rowOf(
    const AudioDownloadItem& item) const {
    if (!mRows) return {nullptr, -1};
    // A chapter's own row; on a book page its book's row, on the top page its collection's.
    const auto& book = item.getBook();
    const auto matches = [&](const rizezivor::DownloadPageItem& row) {
        if (mRows->getLevel() == DownloadPageItemLevel::CHAPTER) return item.isMatch(row);
        if (!book) return false;
        if (mRows->getLevel() == DownloadPageItemLevel::BOOK) return row.getBook() && book->getLibBook() == row.getBook();
        return row.getId() == book->getBookCollectionId();
    };
    for (int index = 0; index < mRows->size(); ++index) {
        if (matches(*mRows->get(index))) return {mRows->get(index), index};
    }
    return {nullptr, -1};
}

void DownloadsManagerViewController::rebuildSoon() {
    // A cancel-all sends one event per waiting chapter: one rebuild per main-loop turn.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mModel.requestRebuild([](std::function<void()> work) { platform::mainQueue().post(std::move(work)); }, [weak] {
        if (auto shown = std::static_pointer_cast<DownloadsManagerViewController>(weak.lock())) {
            shown->loadHtml(shown->mModel.currentId());
        }
    });
}

void DownloadsManagerViewController::handleEvent(const DownloadEvent& event) {
    using Type = DownloadEvent::DownloadEventType;
    const auto row = event.item ? rowOf(*event.item) : std::pair<std::shared_ptr<rizezivor::DownloadPageItem>, std::int32_t>{};
    switch (event.type) {
        case Type::progress:
            if (!event.item || !row.first || !mWriter) return;
            row.first->setDownloadState(DownloadPageItemState::DOWNLOADING);
            row.first->setProgress(static_cast<std::int32_t>(event.item->getProgress()));
            playJavaScript(mWriter->getJsUpdateProgress(*row.first, row.second));
            reportRows();
            return;
        case Type::complete:
            // The writer marks the row downloaded (a book or collection row once all its audio is).
            if (row.first && mWriter) playJavaScript(mWriter->getJsItemDownloaded(*row.first, row.second));
            updateNavBar();
            return;
        case Type::cancelled:
            if (!event.item) return;
            if (row.first) row.first->setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
            rebuildSoon();
            updateNavBar();
            return;
        case Type::error:
            if (event.item) {
                String message = stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_FAILURE_MESSAGE,
                                          u"The audio of %book %chapter could not be downloaded.");
                const auto& book = event.item->getBook();
                message = message.replace(u"%book", book ? book->getName().view() : std::u16string_view())
                              .replace(u"%chapter", String::number(event.item->chapterNumber()).view());
                // The server's body may be a whole page: the log gets it, the reader its status in words.
                KAV_LOG_WARNING("DownloadsV Download error: " + message.toUtf8() + " " + event.error.toUtf8());
                message = message + u"\n\n" + DownloadFailureText::forReader(event);
                if (auto delegate = rizezivorPageDelegate.lock()) {
                    delegate->displayErrorAlert(message, stringOr(rizezivor, rizezivor::RizezivorStringId::DOWNLOAD_TITLE,
                                                                  u"Download"));
                }
                if (row.first) row.first->setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
            }
            rebuildSoon();
            updateNavBar();
            return;
        case Type::started:
        case Type::sessionComplete: KAV_LOG_INFO("DownloadsVC Download event"); return;
    }
}

void DownloadsManagerViewController::reportRows() const {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::Fields fields{{"id", mModel.currentId().toUtf8()},
                                          {"loaded", mWebPageLoaded ? "yes" : "no"},
                                          {"rows", std::to_string(mRows ? mRows->size() : 0)},
                                          {"level", mRows ? std::string(mRows->getLevel().name()) : std::string("none")},
                                          {"cancel", mBar.cancel ? "yes" : "no"},
                                          {"download", mBar.download ? "yes" : "no"},
                                          {"delete", mBar.remove ? "yes" : "no"}};
    for (int i = 0; mRows && i < mRows->size(); ++i) {
        const auto& row = mRows->get(i);
        const auto state = row->getDownloadState();
        fields.emplace_back("state-" + std::to_string(i), state ? std::string(state->name()) : std::string("none"));
        fields.emplace_back("selected-" + std::to_string(i), row->isSelected() ? "yes" : "no");
        fields.emplace_back("progress-" + std::to_string(i), std::to_string(row->getProgress()));
    }
    platform::StatusReport::report("downloads-page", fields);
}

}  // namespace app
