#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// One piece of text the reader selected in a rendered page: the id the page reports for
/// it and the selected text (unset until set).
class SelectedTextItem {
public:
    explicit SelectedTextItem(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const common::String& getText() const noexcept { return mText; }
    void setText(const common::String& text) { mText = text; }
    bool hasText() const noexcept;

private:
    common::String mId;
    common::String mText;
};

} // namespace rizezivor
