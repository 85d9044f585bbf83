#include "rizezivor/resources/ResourceItems.h"

#include "rizezivor/library/Reference.h"

#include <algorithm>

namespace rizezivor {

ResourceItems::ResourceItems(const common::String& resourceCollectionId)
    : mResourceCollectionId(resourceCollectionId) {}

bool ResourceItems::addItem(std::shared_ptr<ResourceItem> item) {
    mLookupId[item->getId()] = item;
    if (item->hasReferenceId()) mLookupReferenceId[item->getReferenceId()] = item;
    common::ObjectList<ResourceItem>::add(std::move(item));
    changed();
    return true;
}

void ResourceItems::setReferenceId(const std::shared_ptr<ResourceItem>& item, const common::String& referenceId) {
    item->setReferenceId(referenceId);
    mLookupReferenceId[item->getReferenceId()] = item;
}

std::shared_ptr<ResourceItem> ResourceItems::getFromId(std::int32_t id) const {
    auto it = mLookupId.find(id);
    return it == mLookupId.end() ? nullptr : it->second;
}

std::shared_ptr<ResourceItem> ResourceItems::getFromReferenceId(std::int32_t referenceId) const {
    auto it = mLookupReferenceId.find(referenceId);
    return it == mLookupReferenceId.end() ? nullptr : it->second;
}

void ResourceItems::clear() {
    common::ObjectList<ResourceItem>::clear();
    mLookupId.clear();
    mLookupReferenceId.clear();
    changed();
}

ResourceItems::Ptr ResourceItems::removeAt(int index) {
    Ptr item = common::ObjectList<ResourceItem>::removeAt(index);
    forget(*item);
    changed();
    return item;
}

void ResourceItems::changed() noexcept {
    mChaptersBucketed = false;
    mEndVersesBucketed = false;
}

const std::vector<ResourceItems::Ptr>& ResourceItems::getItemsForChapter(const common::String& bookId,
                                                                         std::int32_t chapter) const {
    static const std::vector<Ptr> none;
    if (!mChaptersBucketed) {
        mByChapter.clear();
        for (const auto& item : *this) {
            const auto& reference = item->getReference();
            if (!reference || reference->getBookId().isNull()) continue;
            auto& chapters = mByChapter[reference->getBookId()];
            const std::int32_t from = reference->getChapterNumber();
            const std::int64_t to =
                std::clamp<std::int64_t>(reference->getToChapter(), from, std::int64_t{from} + kMaxChapterSpan);
            for (std::int64_t c = from; c <= to; ++c) {
                const auto number = static_cast<std::int32_t>(c);
                if (reference->containsChapter(number)) chapters[number].push_back(item);
            }
        }
        mChaptersBucketed = true;
    }
    if (bookId.isNull()) return none;
    auto book = mByChapter.find(bookId);
    if (book == mByChapter.end()) return none;
    auto found = book->second.find(chapter);
    return found == book->second.end() ? none : found->second;
}

ResourceItems::Ptr ResourceItems::getFirstItemEndingAtVerse(std::int32_t verse) const {
    if (!mEndVersesBucketed) {
        mByEndVerse.clear();
        for (const auto& item : *this) {
            if (item && item->hasReference()) mByEndVerse.try_emplace(item->getReference()->getToVerse(), item);
        }
        mEndVersesBucketed = true;
    }
    auto found = mByEndVerse.find(verse);
    return found == mByEndVerse.end() ? nullptr : found->second;
}

void ResourceItems::forget(const ResourceItem& item) {
    auto repoint = [this, &item](std::unordered_map<std::int32_t, Ptr>& lookup, std::int32_t key, auto idOf) {
        auto entry = lookup.find(key);
        if (entry == lookup.end() || entry->second.get() != &item) return;
        lookup.erase(entry);
        for (auto it = items().rbegin(); it != items().rend(); ++it) {
            if (idOf(**it) == key && (&lookup == &mLookupId || (*it)->hasReferenceId())) {
                lookup.emplace(key, *it);
                return;
            }
        }
    };
    repoint(mLookupId, item.getId(), [](const ResourceItem& other) { return other.getId(); });
    repoint(mLookupReferenceId, item.getReferenceId(), [](const ResourceItem& other) { return other.getReferenceId(); });
}

} // namespace rizezivor
