#pragma once

#include "common/text/String.h"

namespace common {

/// The properties of a document.
class DocxProps {
public:
    DocxProps() = default;

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }

private:
    String mTitle{u""};
};

} // namespace common
