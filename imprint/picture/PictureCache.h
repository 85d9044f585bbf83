#pragma once

#include "platform/ui/Image.h"

#include "common/text/String.h"

#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <utility>

namespace imprint {

/// The decoded pictures fetched by address, shared by the editor's picture views, within a
/// budget of bytes: the least recently used go first, and a picture larger than the whole
/// budget is not kept. Main thread only.
class PictureCache {
public:
    explicit PictureCache(std::size_t budgetBytes = std::size_t(96) << 20) : mBudget(budgetBytes) {}

    /// The picture under the address, now the most recently used; none when not kept.
    std::shared_ptr<platform::Image> get(const common::String& key);
    void put(const common::String& key, std::shared_ptr<platform::Image> picture);
    std::size_t bytes() const { return mBytes; }
    std::size_t count() const { return mEntries.size(); }
    std::size_t budget() const { return mBudget; }

    static std::size_t costOf(const platform::Image& picture) { return picture.rgba().size(); }

private:
    using Entry = std::pair<common::String, std::shared_ptr<platform::Image>>;
    void remove(std::list<Entry>::iterator entry);

    std::size_t mBudget;
    std::size_t mBytes = 0;
    std::list<Entry> mEntries;  // most recently used first
    std::map<common::String, std::list<Entry>::iterator> mIndex;
};

}  // namespace imprint
