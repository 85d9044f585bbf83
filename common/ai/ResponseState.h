#pragma once

#include "common/text/String.h"

#include <string>

namespace common {

/// The markdown of one answer received so far, collected piece by piece while it streams in.
class ResponseState {
public:
    void clear() noexcept { mMarkdown.clear(); }
    /// Appends a piece of the answer; a null piece is ignored.
    void appendMarkdown(const String& piece) {
        if (!piece.isNull()) mMarkdown += piece.view();
    }
    String getMarkdown() const { return String(mMarkdown); }

private:
    std::u16string mMarkdown;
};

} // namespace common
