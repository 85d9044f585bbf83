#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One cell of a USX table row; its text is in the paragraph-text form.
class UsxTableCell {
public:
    UsxTableCell(common::String style, common::String align);

    const common::String& getStyle() const noexcept { return mStyle; }
    const common::String& getAlign() const noexcept { return mAlign; }
    const common::String& getText() const noexcept { return mText; }
    void setText(common::String text) { mText = std::move(text); }

private:
    common::String mStyle;
    common::String mAlign;
    common::String mText;
};

} // namespace rizezivor
