#include "rizezivor/assistant/AssistantTask.h"

#include "common/text/StringUtils.h"
#include "rizezivor/library/BookCollection.h"

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

AssistantTask::AssistantTask() : mIncludeBookGroups{String(u"OT"), String(u"NT")} {
    for (const auto& context : AssistantTaskContext::values()) mContexts.insert(context.ordinal());
}

void AssistantTask::setContexts(const std::vector<AssistantTaskContext>& contexts) {
    mContexts.clear();
    for (const auto& context : contexts) mContexts.insert(context.ordinal());
}

String AssistantTask::getIncludeBookCollectionsAsString() const {
    StringList ids;
    for (const auto& collection : mIncludedBookCollections) {
        if (collection) ids.push_back(collection->getId());
    }
    return joinItems(ids);
}

StringList AssistantTask::getItemsListFromString(const String& text) {
    StringList items;
    String trimmed = StringUtils::trim(StringUtils::nullToEmpty(text));
    if (trimmed.isEmpty()) return items;
    return StringUtils::split(trimmed, u',', true);
}

String AssistantTask::joinItems(const StringList& items) { return StringUtils::joinStrings(items, u", "); }

} // namespace rizezivor
