#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace common {

/// Lines of text in one UTF-16 block that they all view: a whole text's lines cost two
/// allocations, not one each. Move-only; the views stay valid when the block is moved.
class TextLines {
public:
    TextLines() = default;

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
    std::unique_ptr<char16_t[]> mUnits;
    std::vector<std::u16string_view> mLines;
};

} // namespace common
