#pragma once

#include "common/text/String.h"

namespace common {

/// A licence shown to users: a title and its text.
class License {
public:
    License(const String& title, const String& text) : mTitle(title), mText(text) {}

    const String& getTitle() const { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    const String& getText() const { return mText; }
    void setText(const String& text) { mText = text; }

private:
    String mTitle;
    String mText;
};

} // namespace common
