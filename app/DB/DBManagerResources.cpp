// The resource items of the publication's database (table "resources"): a chapter's items of
// one resource collection, and one item by the id its links carry.

#include "app/DB/DBManager.h"

#include "app/DB/ResourcesSchema.h"
#include "app/DB/SqliteStatement.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceCollections.h"
#include "rizezivor/resources/ResourceItem.h"
#include "rizezivor/resources/ResourceItems.h"

namespace app {

namespace {

/// Each line of the marker text becomes one element of the item; blank lines carry none.
void setResourceContent(rizezivor::ResourceItem& item, const common::String& content) {
    const auto& elements = item.getElements();
    // The item's earlier elements are dropped, so the content replaces them instead of adding to
    // them.
    elements->clear();
    int start = 0;
    // The test allows start to equal the length, so the text after the last line break is handled
    // too, even when empty. For "a\n\nb", of length 4, the pieces are 0 to 1, 2 to 2 and 3 to 4;
    // the middle one is blank and dropped, and start becomes 5, which ends the loop.
    while (start <= content.length()) {
        int end = content.indexOf(u'\n', start);
        if (end < 0) end = content.length();
        common::String line = content.substring(start, end);
        // Text with Windows line ends leaves a carriage return before each break, which must not
        // become part of the element.
        if (line.endsWith(u"\r")) line = line.substring(0, line.length() - 1);
        if (common::StringUtils::isNotBlank(line)) rizezivor::ResourceItem::addContentLine(*elements, line);
        start = end + 1;
    }
}

}  // namespace

bool DBManager::loadResourceItemsForChapter(const rizezivor::Book& book, rizezivor::Chapter& chapter,
                                            const rizezivor::ResourceCollection& resourceCollection) {
    Frame frame(*this, true);
    if (!frame.opened()) return false;
    auto library = currentLibrary();
    // Rows name their collection by its place in the library's list; -1 matches none.
    const std::int64_t collectionIndex = library ? library->getResourceCollections().indexOf(&resourceCollection) : -1;
    auto statement = prepareAsset(ResourcesSchema::SELECT_CHAPTER);
    statement->bind(1, collectionIndex);
    statement->bind(2, book.getBookId());  // no book id binds NULL, which matches no row
    statement->bind(3, std::int64_t{chapter.getChapterNumber()});
    // The list carries the id of its collection, which tells it apart from the chapter's lists of
    // other collections.
    auto items = std::make_shared<rizezivor::ResourceItems>(resourceCollection.getId());
    SqliteStatement::Step step = SqliteStatement::Step::Failed;
    while (statement->isPrepared() && (step = statement->step()) == SqliteStatement::Step::Row) {
        const common::String reference = statement->text(0);
        const common::String content = statement->text(1);
        if (!common::StringUtils::isNotBlank(reference) || !common::StringUtils::isNotBlank(content)) continue;
        auto item = std::make_shared<rizezivor::ResourceItem>();
        item->setReference(std::make_shared<rizezivor::Reference>(reference));
        setResourceContent(*item, content);
        items->add(item);
    }
    // A failure midway drops the items gathered so far, so the chapter never receives part of a
    // collection.
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("read resource items for chapter failed: " + statement->errorMessage());
        return false;
    }
    // False therefore means either a failure or simply no usable items; only the log tells them
    // apart. The chapter gets no empty list.
    if (items->isEmpty()) return false;
    chapter.getResourceItemsList().add(items);
    return true;
}

std::shared_ptr<rizezivor::ResourceItem> DBManager::loadResourceItem(std::int64_t resourceId) {
    Frame frame(*this, true);
    if (!frame.opened()) return nullptr;
    auto statement = prepareAsset(ResourcesSchema::SELECT_ITEM);
    statement->bind(1, resourceId);
    // A single step is enough, as only the first row is used.
    const SqliteStatement::Step step = statement->step();
    if (step == SqliteStatement::Step::Failed) {
        KAV_LOG_ERROR("read resource item failed: " + statement->errorMessage());
        return nullptr;
    }
    // An id without a row is an ordinary result and is not logged, unlike a failed read; the
    // caller gets null for both.
    if (step != SqliteStatement::Step::Row) return nullptr;
    const common::String name = statement->text(0);
    const common::String content = statement->text(1);
    if (!common::StringUtils::isNotBlank(name) || !common::StringUtils::isNotBlank(content)) return nullptr;
    auto item = std::make_shared<rizezivor::ResourceItem>();
    // This item is known by its name, while those loaded for a chapter carry a reference instead.
    item->setName(name);
    setResourceContent(*item, content);
    return item;
}

}  // namespace app
