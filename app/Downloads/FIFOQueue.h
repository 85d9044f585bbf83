#pragma once

#include <cstddef>
#include <optional>
#include <vector>

namespace app {

/// A first-in-first-out queue that hands elements out without shifting the others: handed-out
/// elements stay stored until more than 50 have gathered, then go in one step. `prepend` puts
/// an element before every waiting one (the download queue's single chapters), `removeFirst`
/// takes the first waiting one that matches out of its place. Copies are snapshots. Not
/// synchronised.
template <typename T>
class FIFOQueue {
public:
    static constexpr std::ptrdiff_t kCompactAfter = 50;

    void enqueue(T element) { mElements.push_back(std::move(element)); }
    std::optional<T> dequeue() {
        if (isEmpty()) return std::nullopt;
        T element = mElements[static_cast<std::size_t>(mHead)];
        ++mHead;
        if (mHead > kCompactAfter) {
            mElements.erase(mElements.begin(), mElements.begin() + mHead);
            mHead = 0;
        }
        return element;
    }
    std::optional<T> peek() const { return itemAt(0); }
    std::optional<T> itemAt(std::ptrdiff_t index) const {
        if (index < 0 || index >= count()) return std::nullopt;
        return mElements[static_cast<std::size_t>(mHead + index)];
    }
    void clear() {
        std::vector<T>().swap(mElements);
        mHead = 0;
    }
    void prepend(T element) {
        if (mHead < 1) {
            mElements.insert(mElements.begin(), std::move(element));
        } else {
            --mHead;
            mElements[static_cast<std::size_t>(mHead)] = std::move(element);
        }
    }
    /// Removes the first waiting element for which matches is true; false when none is.
    template <typename Matches>
    bool removeFirst(const Matches& matches) {
        for (auto at = mElements.begin() + mHead; at != mElements.end(); ++at) {
            if (!matches(*at)) continue;
            mElements.erase(at);
            return true;
        }
        return false;
    }
    bool isEmpty() const { return mHead >= static_cast<std::ptrdiff_t>(mElements.size()); }
    std::ptrdiff_t count() const { return static_cast<std::ptrdiff_t>(mElements.size()) - mHead; }
    /// Stored elements, handed-out ones included (tests of the compaction).
    std::size_t storedCount() const { return mElements.size(); }

private:
    std::vector<T> mElements;
    std::ptrdiff_t mHead = 0;
};

}  // namespace app
