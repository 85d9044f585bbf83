#pragma once

#include <cstdint>
#include <string_view>

namespace common {

/// The bounds of one workbook read, so that a crafted or damaged package cannot make the
/// reader take unbounded memory: the uncompressed size of each package part, and the number
/// of items kept in memory (cells, shared strings, sheets and relationships, all counted
/// together). A read that passes a bound fails with a message that names the bound.
class XlsxReadLimits {
public:
    /// Far above any translation workbook, far below what the machine can hold.
    static constexpr uint64_t DEFAULT_MAX_ENTRY_SIZE = 64ULL * 1024 * 1024;
    static constexpr int64_t DEFAULT_MAX_ITEM_COUNT = 1000000;

    XlsxReadLimits() = default;

    uint64_t getMaxEntrySize() const noexcept { return mMaxEntrySize; }
    void setMaxEntrySize(uint64_t bytes) noexcept { mMaxEntrySize = bytes; }
    int64_t getMaxItemCount() const noexcept { return mMaxItemCount; }
    void setMaxItemCount(int64_t count) noexcept { mMaxItemCount = count; }

    int64_t getItemCount() const noexcept { return mItemCount; }
    /// Starts the count of a new read.
    void resetItemCount() noexcept { mItemCount = 0; }
    /// Counts one more item of the kind named ("cell", "shared string", ...); throws Exception
    /// when the count passes the maximum.
    void countItem(std::string_view kind);

private:
    uint64_t mMaxEntrySize = DEFAULT_MAX_ENTRY_SIZE;
    int64_t mMaxItemCount = DEFAULT_MAX_ITEM_COUNT;
    int64_t mItemCount = 0;
};

} // namespace common
