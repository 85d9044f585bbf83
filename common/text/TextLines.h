#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>

namespace common {

/// Lines of text in one block that holds both their UTF-16 units and their views: a whole text's
/// lines cost one allocation, not one each, and a thread's last freed block (up to a megabyte) is
/// taken again by its next text. Move-only; the views stay valid when the lines are moved.
class TextLines {
public:
    TextLines() = default;
    ~TextLines();
    TextLines(TextLines&& other) noexcept;
    TextLines& operator=(TextLines&& other) noexcept;
    TextLines(const TextLines&) = delete;
    TextLines& operator=(const TextLines&) = delete;

    /// The lines of UTF-8 text as StringUtils::splitByNewLine gives them from its decoded text:
    /// cut at "\n", "\r" and "\r\n", trailing empty lines dropped (an empty text is one empty line).
    static TextLines splitUtf8(std::string_view utf8);

    std::size_t size() const noexcept { return mLines.size(); }
    bool empty() const noexcept { return mLines.empty(); }
    std::u16string_view operator[](std::size_t index) const noexcept { return mLines[index]; }
    std::span<const std::u16string_view> views() const noexcept { return mLines; }

    /// The lines as owning strings.
    StringList toStringList() const;

private:
    void giveBack() noexcept;

    std::unique_ptr<std::byte[]> mBlock;
    std::size_t mCapacity = 0;
    std::span<std::u16string_view> mLines;
};

} // namespace common
