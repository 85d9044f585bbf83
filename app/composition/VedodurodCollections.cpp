// The application context's book collections: making them at load, the layout and the first
// book, collections the reader added, the page writer they share, and showing one collection
// alone.

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/features/CommonFeatureName.h"
#include "common/io/InputLimits.h"
#include "common/lang/Log.h"
#include "ios/AppLibraryIOS.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/FileManagerIOS.h"
#include "ios/RizezivorFactoryIOS.h"
#include "books/LayoutSettings.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/config/LayoutMode.h"
#include "YouVersion/YouVersionManager.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace app {

void Vedodurod::clearLoadedLibrary() {
    mLibrary->clear();
    // The one book manager stays; only what the previous load registered goes.
    mBookManager->clearForLoad();
}

void Vedodurod::initBookCollections() {
    // Cleared here too, so that no road into loading can list a collection twice.
    mBookManager->clearForLoad();
    auto& collections = mLibrary->getBookCollections();
    const int count = mFactory ? mFactory->getNumberOfBookCollections() : collections.size();
    for (int i = 0; i < count && i < collections.size(); ++i) {
        const auto& libCollection = collections.get(i);
        if (!libCollection) continue;
        auto collection = std::make_shared<BookCollection>(libCollection->getId(), weak_from_this());
        BookCollection::loadBookCollection_bc_writer(*collection, getDisplayWriter());
        mBookManager->addBookCollection(collection);
    }
}

void Vedodurod::initLayouts() {
    auto settings = LayoutSettings::sharedInstance();
    settings->initSettings_rizezivor(getConfig(), *this);
    const common::String layout = settings->getCurrentLayout();
    // A text naming no layout leaves the configuration's mode and the current collections.
    if (auto mode = rizezivor::LayoutMode::fromString(layout)) getConfig().setLayoutMode(*mode);
    const common::String none(u"");
    if (layout == Constants::SINGLE_PANE) {
        mBookManager->restoreCurrentBookCollection_id1_id2_id3(settings->singlePaneDefault, none, none);
    } else if (layout == Constants::VERSE_BY_VERSE) {
        mBookManager->restoreCurrentBookCollection_id1_id2_id3(settings->lastVerseByVerse1, settings->lastVerseByVerse2,
                                                               settings->lastVerseByVerse3);
    } else if (layout == Constants::TWO_PANE) {
        const common::String pane2 = settings->lastTwoPane2;
        mBookManager->restoreCurrentBookCollection_id1_id2_id3(settings->lastTwoPane1, pane2, none);
        if (!pane2.isEmpty()) {
            if (auto collection = mBookManager->getBookCollectionById_id(pane2)) {
                mBookManager->appendCurrentBookCollection_bcId_update(pane2, true);
                BookCollection::loadBookCollection_bc_writer(*collection, getDisplayWriter());
            }
        }
    }
}

void Vedodurod::loadFirstBook() {
    auto current = mBookManager->getCurrentBookCollection();
    if (!current) return;
    auto libBook = rizezivor::FactoryCommon::getBookToShowFirst(*mLibrary, u"");
    std::pair<bool, BookCollection::LibBookPtr> loaded{false, nullptr};
    if (libBook) loaded = current->loadBook(libBook);
    // The reading screen then opens another book: the reader is told why.
    if (libBook && (!loaded.first || (libBook->getChapters().isEmpty() && !libBook->hasIntroduction()))) {
        addLoadProblem(describeUnreadBook(*libBook, loaded.first));
    } else if (libBook && libBook->getDamage().isDamaged()) {
        addLoadProblem(describeDamagedBook(*libBook, DamagedBookRole::FirstOfTheStart));
    }
    if (loaded.first) current->parseGlossary_writer(getDisplayWriter());
    current->initPopupHandler();
    auto libCollection = current->getLibBookCollection();
    if (loaded.first && loaded.second && libCollection && mFactory &&
        configHasFeature(common::CommonFeatureName::SPLASH_SCREEN_IOS)) {
        mFactory->prepareChapters(*getDisplayWriter(), loaded.second, libCollection);
    }
    current->createBookArray();
}

common::String Vedodurod::bookFilePath(rizezivor::Book& book, common::String& fileName) const {
    fileName = book.isContentFormatSfm() && !book.isQuizBook() ? book.getFilenameForChapter(0) : book.getFilename();
    if (!mFileManager || fileName.isEmpty()) return common::String();
    return mFileManager->assetPath(fileName, "Vedodurod::bookFilePath");
}

common::String Vedodurod::describeDamagedBook(rizezivor::Book& book, DamagedBookRole role) const {
    if (!book.getDamage().isDamaged()) return u"";
    const common::String name = book.getName().isEmpty() ? book.getBookId() : book.getName();
    common::String fileName;
    const common::String path = bookFilePath(book, fileName);
    const common::String where = path.isNull() ? fileName : path;
    const common::String damage = book.getDamage().describe();
    const common::String shown = u"; what could be read is shown.";
    if (role == DamagedBookRole::FirstOfTheStart) return u"The first book, " + name + u" (" + where + u"), is damaged: " + damage + shown;
    return u"The book " + name + u" (" + where + u") is damaged: " + damage + shown;
}

common::String Vedodurod::describeUnreadBook(rizezivor::Book& book, bool parsed) const {
    const common::String name = book.getName().isEmpty() ? book.getBookId() : book.getName();
    common::String fileName;
    const common::String path = bookFilePath(book, fileName);
    std::string reason = "could not be read";
    if (parsed) {
        reason = "holds no chapters and no introduction (it is not a book file or it is damaged)";
    } else if (!path.isNull()) {
        const std::string file = path.toUtf8();
        std::error_code error;
        if (!std::filesystem::exists(file, error)) {
            reason = "is missing";
        } else if (auto tooLong = common::InputLimits::checkFileSize(file, common::InputLimits::MaxBookFileBytes)) {
            reason = "is not read: it " + tooLong->substr(file.size() + 1);
        } else if (std::ifstream(file, std::ios::binary).is_open()) {
            reason = "could not be read as a book";
        } else {
            reason = "cannot be opened";
        }
    }
    const std::string where = path.isNull() ? fileName.toUtf8() : path.toUtf8();
    return common::String::fromUtf8("The first book, " + name.toUtf8() + " (" + where + "), " + reason +
                                    "; another book is shown instead.");
}

void Vedodurod::loadUserAddedBookCollections() {
    int added = YouVersionManager::shared().loadUserAddedBookCollections();
    KAV_LOG_INFO("Loaded user-added YouVersion book collections: " + std::to_string(added));
}

void Vedodurod::replaceDisplayWriter() {
    mWriter = newDisplayWriter();
    for (const auto& collection : mBookManager->getBookCollections()) collection->replaceDisplayWriter_writer(mWriter);
}

void Vedodurod::resetBookCollection(const common::String& bcId) {
    auto ids = mBookManager->getCurrentBookCollectionIds();
    if (!ids.empty() && ids.front().toLowerCase() == bcId.toLowerCase()) return;
    if (!mBookManager->getBookCollectionById_id(bcId)) {
        KAV_LOG_WARNING("no book collection " + bcId.toUtf8() + " to show");
        return;
    }
    LayoutSettings::sharedInstance()->setCurrentLayout_layout_config(Constants::SINGLE_PANE, getConfig());
    mBookManager->setCurrentBookCollection_bcId(bcId);
    replaceDisplayWriter();
}

}  // namespace app
