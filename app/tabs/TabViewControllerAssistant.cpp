// The tab container's contents page (shown instead of every tab while the reading screen shows
// the contents) and its assistant page (the last tab of a book that offers the assistant).

#include "tabs/TabViewController.h"

#include "ApplicationCommon/LibraryNumber.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "ios/AppLibraryIOS.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabVCDelegate.h"
#include "common/lang/Log.h"
#include "rizezivor/assistant/Assistant.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/TabContentType.h"
#include "rizezivor/config/TabType.h"
#include "rizezivor/config/TabTypes.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

// Swaps the contents page in and out for the tabs, and finds the assistant's tab, its tab type and
// the references it starts from. Showing the contents clears the further tabs and hides the main
// pager; leaving them shows the pager again and has bookChanged() run for the current book. The
// assistant page is one of the further tab pages and is recognised by its type. Its references
// come from the selection in the selected tab, or else from the reading screen's chapter.
void TabViewController::displayContentsTab(bool show) {
    auto reader = getRizezivorPageDelegate();
    if (show) {
        if (!reader) return;
        reader->updateBottomNavigationBarCaptions();
        clearTabControllers();
        setTabBarVisible();
        auto page = std::dynamic_pointer_cast<TabVCDelegate>(Storyboard::instantiate(TabStoryboard, Constants::ContentTabVC));
        if (!page || page->getTabType() != TabVCType::content) {
            // The chapter pager stays shown rather than an empty area.
            KAV_LOG_ERROR(u"TabViewController: no contents page to show");
            return;
        }
        initializeTabParameters(page, 0, true);
        initializeTabConstraints(page);
        // Set only once the page is wired and placed, since contentsTabActive() and the relays
        // treat a non-null value as the contents being shown.
        contentsViewController = page;
        selectedTab = 0;
        if (pageViewController) setPageHidden(pageViewController, true);
        // initializeTabConstraints() adds the page hidden, so it has to be shown explicitly.
        setPageHidden(page, false);
        contentChanged();
        return;
    }
    if (!contentsViewController) return;
    // The page is removed while the member still holds it, as its screen is needed to find the
    // entry. The member is then cleared before bookChanged(), so that contentsTabActive() is
    // already false there.
    removePage(contentsViewController);
    contentsViewController.reset();
    if (pageViewController) setPageHidden(pageViewController, false);
    BookManager& books = rizezivor->getBookManager();
    bookChanged(books.getCurrentBookCollection(), books.getCurrentBook());
}

bool TabViewController::needAssistantTab(const std::shared_ptr<BookCollection>& collection,
                                         const std::shared_ptr<Book>& book) {
    return collection && book && rizezivor->isAssistantAvailable_bc_book(*collection, *book);
}

// Looks the type up by the library's assistant id and falls back to the last configured type: with
// three types and an unknown id, that is index 2. The empty check above keeps this index from
// becoming -1. The type found is marked as assistant content in either case.
std::shared_ptr<::rizezivor::TabType> TabViewController::getAssistantTabType() {
    const auto& library = rizezivor->getLibrary();
    ::rizezivor::TabTypes& tabTypes = rizezivor->getConfig().getTabTypes();
    if (!library || tabTypes.size() == 0) {
        KAV_LOG_ERROR(u"TabViewController: no tab type for the assistant");
        return nullptr;
    }
    auto type = tabTypes.getFromId(library->getAssistant().getTabTypeId());
    if (!type) type = tabTypes.get(tabTypes.size() - 1);
    type->setContentType(::rizezivor::TabContentType::ASSISTANT);
    return type;
}

// Searches by page type rather than assuming a position. If element 2 is the assistant, tab 3 is
// selected, button first and page second, as in setSelectedTabNumber.
void TabViewController::displayAssistantTab() {
    if (!activeAssistantTab) return;
    for (std::size_t k = 0; k < tabPageViewControllers.size(); ++k) {
        if (tabPageViewControllers[k]->getTabType() != TabVCType::assistant) continue;
        const auto number = static_cast<int64_t>(k + 1);
        selectTabButton(number);
        handleTabSelection(number);
        return;
    }
}

// With a usable selection both references are the same. Without one, the first names the current
// book and the reading screen's chapter, and the second is none.
TabPageDelegate::AssistantReferences TabViewController::getReferenceForAssistant() {
    auto reader = getRizezivorPageDelegate();
    BookManager& books = rizezivor->getBookManager();
    auto collection = books.getCurrentBookCollection();
    if (!reader || !collection) return {};
    auto tab = getSelectedTab();
    auto items = tab ? tab->getSelectedTextItems() : nullptr;
    const int64_t bookNumber = reader->getBookNumber();
    const std::optional<int> bookIndex = libraryIndex(bookNumber);
    const std::optional<int> tabNumber = libraryIndex(selectedTab);
    // Both numbers must have converted to int before they are dereferenced; if either has not, the
    // selection is passed over and the chapter is used.
    if (items && items->size() > 0 && bookIndex && tabNumber) {
        auto reference = rizezivor->getReferenceFromSelectedItems_currentBookCollection(
            collection, *bookIndex, *items, *tabNumber, reader.get());
        if (reference) return {reference, reference};
    }
    auto book = collection->getCurrentBook();
    const int chapter = reader->getChapterNumber();
    return {::rizezivor::Reference(collection->getBCId(), book ? book->getBookId() : common::String(u""), chapter),
            std::nullopt};
}

}  // namespace app
