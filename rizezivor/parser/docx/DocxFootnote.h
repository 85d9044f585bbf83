#pragma once

#include "common/text/String.h"
#include "rizezivor/library/Elements.h"

namespace rizezivor {

/// One footnote of a footnotes part: its id, its custom mark (null when none) and the elements
/// its paragraphs became.
class DocxFootnote {
public:
    explicit DocxFootnote(const common::String& id) : mId(id) {}

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    const common::String& getCaller() const noexcept { return mCaller; }
    void setCaller(const common::String& caller) { mCaller = caller; }
    bool hasCaller() const noexcept;
    Elements& getElements() noexcept { return mElements; }
    const Elements& getElements() const noexcept { return mElements; }

private:
    common::String mId;
    common::String mCaller;
    Elements mElements;
};

} // namespace rizezivor
