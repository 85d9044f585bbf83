#pragma once

#include "common/text/Exceptions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace common {

/// A growable list of shared model objects. Model lists derive from it and add their
/// lookups by name or id. Entries are shared: get() returns the object itself, never a copy.
template <typename T>
class ObjectList {
public:
    using Ptr = std::shared_ptr<T>;
    using const_iterator = typename std::vector<Ptr>::const_iterator;

    virtual ~ObjectList() = default;

    virtual void add(Ptr item) { mItems.push_back(std::move(item)); }
    virtual void add(int index, Ptr item) {
        checkInsertIndex(index);
        mItems.insert(mItems.begin() + index, std::move(item));
    }

    const Ptr& get(int index) const {
        checkIndex(index);
        return mItems[static_cast<std::size_t>(index)];
    }
    void set(int index, Ptr item) {
        checkIndex(index);
        mItems[static_cast<std::size_t>(index)] = std::move(item);
    }

    int size() const noexcept { return static_cast<int>(mItems.size()); }
    bool isEmpty() const noexcept { return mItems.empty(); }

    /// Index of the given object (by identity), -1 when absent.
    int indexOf(const T* item) const noexcept {
        for (std::size_t i = 0; i < mItems.size(); ++i) {
            if (mItems[i].get() == item) return static_cast<int>(i);
        }
        return -1;
    }
    bool contains(const T* item) const noexcept { return indexOf(item) >= 0; }

    virtual Ptr removeAt(int index) {
        checkIndex(index);
        Ptr item = mItems[static_cast<std::size_t>(index)];
        mItems.erase(mItems.begin() + index);
        return item;
    }
    /// Removes the given object (by identity); false when it is not in the list.
    bool remove(const T* item) {
        int index = indexOf(item);
        if (index < 0) return false;
        removeAt(index);
        return true;
    }
    virtual void clear() { mItems.clear(); }

    /// Removes the entry at `from` and inserts it at `to`, one less when `from` is smaller.
    void reorder(int from, int to) {
        checkIndex(from);
        Ptr item = removeAt(from);
        int target = from < to ? to - 1 : to;
        target = std::clamp(target, 0, size());
        add(target, std::move(item));
    }

    const_iterator begin() const noexcept { return mItems.begin(); }
    const_iterator end() const noexcept { return mItems.end(); }
    const std::vector<Ptr>& items() const noexcept { return mItems; }

protected:
    void checkIndex(int index) const {
        if (index < 0 || index >= size()) {
            throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside list of size " +
                                            std::to_string(size()));
        }
    }
    void checkInsertIndex(int index) const {
        if (index < 0 || index > size()) {
            throw IndexOutOfBoundsException("index " + std::to_string(index) + " outside list of size " +
                                            std::to_string(size()));
        }
    }

    std::vector<Ptr> mItems;
};

} // namespace common
