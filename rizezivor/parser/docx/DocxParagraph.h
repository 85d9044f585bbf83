#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/docx/DocxParagraphContentType.h"

#include <set>

namespace rizezivor {

/// The paragraph being built: its SFM text so far, what kinds of content it holds and its
/// paragraph style id ("" when none).
class DocxParagraph {
public:
    DocxParagraph() = default;

    void clear();
    common::String& getContents() noexcept { return mContents; }
    /// True when the buffer holds any character, spaces included.
    bool hasContents() const noexcept { return mContents.length() > 0; }
    common::String getContentsAsString() const { return mContents; }
    void addContentType(DocxParagraphContentType type) { mContentTypes.insert(type); }
    bool hasContentType(DocxParagraphContentType type) const { return mContentTypes.count(type) > 0; }
    const std::set<DocxParagraphContentType>& getContentTypes() const noexcept { return mContentTypes; }
    const common::String& getStyleId() const noexcept { return mStyleId; }
    void setStyleId(const common::String& styleId) { mStyleId = styleId; }

private:
    common::String mContents{u""};
    std::set<DocxParagraphContentType> mContentTypes;
    common::String mStyleId{u""};
};

} // namespace rizezivor
