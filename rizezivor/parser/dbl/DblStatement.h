#pragma once

#include "common/text/StringUtils.h"
#include "common/text/String.h"

namespace rizezivor {

/// A copyright statement as plain text: tags removed, paragraphs on lines of their own.
class DblStatement {
public:
    DblStatement() = default;

    const common::String& getContent() const noexcept { return mContent; }
    void setContent(const common::String& value) { mContent = value; }
    bool hasContent() const noexcept { return common::StringUtils::isNotBlank(mContent); }

private:
    common::String mContent;
};

} // namespace rizezivor
