// Which books and collections an assistant task is offered for.
#include "rizezivor/assistant/AssistantTask.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>

namespace rizezivor {

using common::String;

namespace {

bool listHolds(const common::StringList& list, const String& code) {
    return std::find(list.begin(), list.end(), code) != list.end();
}

} // namespace

bool AssistantTask::isDisplayed(const Reference& reference) const {
    return isEnabled() && isBookIncluded(reference.getBookId()) &&
           isBookCollectionIncluded(reference.getBookCollectionId());
}

bool AssistantTask::isBookIncluded(const String& bookCode) const {
    if (common::StringUtils::isBlank(bookCode)) return false;
    if (listHolds(mIncludeBooks, bookCode)) return true;
    if (listHolds(mExcludeBooks, bookCode)) return false;
    // A code that the table lacks belongs to no group, even when the group list has an empty item.
    const String group = BookCodes::getGroupFromBookCode(bookCode);
    return common::StringUtils::isNotBlank(group) && listHolds(mIncludeBookGroups, group);
}

bool AssistantTask::isBookCollectionIncluded(const String& bookCollectionId) const {
    if (mIncludeAllBookCollections) return true;
    return std::any_of(mIncludedBookCollections.begin(), mIncludedBookCollections.end(),
                       [&bookCollectionId](const std::shared_ptr<BookCollection>& collection) {
                           return collection && !bookCollectionId.isNull() && collection->getId() == bookCollectionId;
                       });
}

} // namespace rizezivor
