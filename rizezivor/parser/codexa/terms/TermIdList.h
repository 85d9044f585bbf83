#pragma once

#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <memory>
#include <unordered_map>

namespace rizezivor {

/// A list of term items in the order added, with an index by id (exact, letter case counts).
///
/// An id added twice stays two list entries and the index holds the later one. The index
/// follows every change made through the list operations, so lookups never see a removed item.
template <typename T>
class TermIdList : public common::ObjectList<T> {
public:
    using Ptr = std::shared_ptr<T>;
    using common::ObjectList<T>::add;

    void add(Ptr item) override {
        common::ObjectList<T>::add(item);
        mHashMap[item->getId()] = item;
    }
    void add(int index, Ptr item) override {
        common::ObjectList<T>::add(index, item);
        rebuildIndex();
    }
    Ptr removeAt(int index) override {
        Ptr item = common::ObjectList<T>::removeAt(index);
        rebuildIndex();
        return item;
    }
    void clear() override {
        common::ObjectList<T>::clear();
        mHashMap.clear();
    }

protected:
    /// Makes an item with the id, adds it and returns it.
    Ptr addNew(const common::String& id) {
        auto item = std::make_shared<T>(id);
        add(item);
        return item;
    }
    /// The item of that id, the later one when the id was added twice; null when absent.
    Ptr find(const common::String& id) const {
        auto it = mHashMap.find(id);
        return it == mHashMap.end() ? nullptr : it->second;
    }

private:
    void rebuildIndex() {
        mHashMap.clear();
        for (const Ptr& item : *this) mHashMap[item->getId()] = item;
    }

    std::unordered_map<common::String, Ptr> mHashMap;
};

} // namespace rizezivor
