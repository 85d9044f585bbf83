#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One USX paragraph: its style and its content in the paragraph-text form (character data
/// escaped as UsxText does it, inline elements as rebuilt start tags and fixed end tags).
/// Tables derive from it.
class UsxPara {
public:
    explicit UsxPara(common::String style) : mStyle(std::move(style)) {}
    virtual ~UsxPara() = default;

    const common::String& getStyle() const noexcept { return mStyle; }
    bool hasStyle() const;
    /// Null until the paragraph's end tag stores it.
    const common::String& getText() const noexcept { return mText; }
    void setText(common::String text) { mText = std::move(text); }

private:
    common::String mStyle;
    common::String mText;
};

} // namespace rizezivor
