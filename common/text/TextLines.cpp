#include "common/text/TextLines.h"

#include "common/text/Utf8Decoding.h"
#include "common/text/Utf8LineCuts.h"

#include <algorithm>
#include <new>
#include <utility>

namespace common {

namespace {

// The thread's spare block, kept from one text to the next. Plain values, valid until the thread
// ends; the keeper frees the block when the thread's objects are destroyed, after which blocks
// are no longer kept.
constexpr std::size_t kKeptBytes = std::size_t{1} << 20;
thread_local std::byte* tSpare = nullptr;
thread_local std::size_t tSpareCapacity = 0;
thread_local bool tSpareGone = false;

struct SpareKeeper {
    ~SpareKeeper() {
        delete[] tSpare;
        tSpare = nullptr;
        tSpareCapacity = 0;
        tSpareGone = true;
    }
};

// A block of at least size bytes: the spare when it is large enough.
std::unique_ptr<std::byte[]> takeBlock(std::size_t size, std::size_t& capacity) {
    if (tSpare != nullptr && tSpareCapacity >= size) {
        capacity = std::exchange(tSpareCapacity, 0);
        return std::unique_ptr<std::byte[]>(std::exchange(tSpare, nullptr));
    }
    capacity = size;
    return std::make_unique_for_overwrite<std::byte[]>(size);
}

} // namespace

TextLines::~TextLines() { giveBack(); }

TextLines::TextLines(TextLines&& other) noexcept
    : mBlock(std::move(other.mBlock)), mCapacity(std::exchange(other.mCapacity, 0)),
      mLines(std::exchange(other.mLines, {})) {}

TextLines& TextLines::operator=(TextLines&& other) noexcept {
    if (this != &other) {
        giveBack();
        mBlock = std::move(other.mBlock);
        mCapacity = std::exchange(other.mCapacity, 0);
        mLines = std::exchange(other.mLines, {});
    }
    return *this;
}

void TextLines::giveBack() noexcept {
    mLines = {};
    if (!mBlock) return;
    if (!tSpareGone && mCapacity <= kKeptBytes && mCapacity > tSpareCapacity) {
        thread_local SpareKeeper keeper;
        (void)keeper;
        delete[] tSpare;
        tSpare = mBlock.release();
        tSpareCapacity = mCapacity;
    }
    mBlock.reset();
    mCapacity = 0;
}

TextLines TextLines::splitUtf8(std::string_view utf8) {
    const bool returns = utf8.find('\r') != std::string_view::npos;
    // At most one line more than line ends; a UTF-8 text never needs more code units than bytes.
    const std::size_t most = countByte(utf8, '\n') + (returns ? countByte(utf8, '\r') : 0) + 1;
    const std::size_t viewBytes = most * sizeof(std::u16string_view);
    TextLines lines;
    lines.mBlock = takeBlock(viewBytes + std::max(utf8.size(), std::size_t{1}) * sizeof(char16_t), lines.mCapacity);
    auto* const views = reinterpret_cast<std::u16string_view*>(lines.mBlock.get());
    auto* const units = reinterpret_cast<char16_t*>(lines.mBlock.get() + viewBytes);
    std::size_t count = 0;
    std::size_t written = 0;
    forEachUtf8Line(utf8, [&](std::string_view line) {
        const std::size_t length = utf8ToUtf16(line, units + written);
        new (views + count++) std::u16string_view(units + written, length);
        written += length;
    });
    // Trailing empty lines are dropped, unless the text itself is empty.
    while (!utf8.empty() && count > 0 && views[count - 1].empty()) --count;
    lines.mLines = std::span<std::u16string_view>(views, count);
    return lines;
}

StringList TextLines::toStringList() const {
    StringList strings;
    strings.reserve(mLines.size());
    for (std::u16string_view line : mLines) strings.emplace_back(line);
    return strings;
}

} // namespace common
