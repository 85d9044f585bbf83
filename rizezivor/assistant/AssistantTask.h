#pragma once

#include "common/config/Translations.h"
#include "common/text/String.h"
#include "rizezivor/assistant/AssistantTaskContext.h"

#include <memory>
#include <set>
#include <vector>

namespace rizezivor {

class BookCollection;
class Reference;

/// One task that the reader can give the AI assistant: its names, the prompt, the reference
/// contexts where it is offered, and the books and collections it applies to.
class AssistantTask {
public:
    using Contexts = std::set<int>;
    using BookCollectionList = std::vector<std::shared_ptr<BookCollection>>;

    AssistantTask();
    AssistantTask(const AssistantTask&) = delete;
    AssistantTask& operator=(const AssistantTask&) = delete;

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }
    common::Translations& getName() noexcept { return mName; }
    const common::Translations& getName() const noexcept { return mName; }
    bool hasName() const { return mName.hasText(); }
    common::Translations& getTitle() noexcept { return mTitle; }
    const common::Translations& getTitle() const noexcept { return mTitle; }
    bool hasTitle() const { return mTitle.hasText(); }
    const common::String& getPrompt() const noexcept { return mPrompt; }
    void setPrompt(const common::String& prompt) { mPrompt = prompt; }

    /// The contexts where the task is offered, as ordinals of AssistantTaskContext.
    const Contexts& getContexts() const noexcept { return mContexts; }
    void setContexts(const std::vector<AssistantTaskContext>& contexts);
    bool hasContext(const AssistantTaskContext& context) const { return mContexts.contains(context.ordinal()); }

    const common::StringList& getIncludeBookGroups() const noexcept { return mIncludeBookGroups; }
    void setIncludeBookGroups(const common::String& text) { mIncludeBookGroups = getItemsListFromString(text); }
    const common::StringList& getIncludeBooks() const noexcept { return mIncludeBooks; }
    void setIncludeBooks(const common::String& text) { mIncludeBooks = getItemsListFromString(text); }
    const common::StringList& getExcludeBooks() const noexcept { return mExcludeBooks; }
    void setExcludeBooks(const common::String& text) { mExcludeBooks = getItemsListFromString(text); }
    common::String getIncludeBookGroupsAsString() const { return joinItems(mIncludeBookGroups); }
    common::String getIncludeBooksAsString() const { return joinItems(mIncludeBooks); }
    common::String getExcludeBooksAsString() const { return joinItems(mExcludeBooks); }

    BookCollectionList& getIncludedBookCollections() noexcept { return mIncludedBookCollections; }
    const BookCollectionList& getIncludedBookCollections() const noexcept { return mIncludedBookCollections; }
    bool isIncludeAllBookCollections() const noexcept { return mIncludeAllBookCollections; }
    void setIncludeAllBookCollections(bool all) noexcept { mIncludeAllBookCollections = all; }
    /// The ids of the included collections joined by ", ".
    common::String getIncludeBookCollectionsAsString() const;

    /// The text trimmed, split at every comma and each piece trimmed; empty pieces stay. An
    /// empty (or absent) text gives an empty list.
    static common::StringList getItemsListFromString(const common::String& text);
    static common::String joinItems(const common::StringList& items);

    /// True when the task is enabled and includes the reference's book and collection.
    bool isDisplayed(const Reference& reference) const;
    /// False for a blank code; a listed book is included even when also excluded; otherwise
    /// an excluded book is not, and any other book is when its group is included.
    bool isBookIncluded(const common::String& bookCode) const;
    /// True for every collection, or for a chosen collection's id (exact comparison).
    bool isBookCollectionIncluded(const common::String& bookCollectionId) const;

private:
    bool mEnabled = true;
    common::Translations mName;
    common::Translations mTitle;
    common::String mPrompt{u""};
    Contexts mContexts;
    common::StringList mIncludeBookGroups;
    common::StringList mIncludeBooks;
    common::StringList mExcludeBooks;
    bool mIncludeAllBookCollections = true;
    BookCollectionList mIncludedBookCollections;
};

} // namespace rizezivor
