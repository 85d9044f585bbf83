#pragma once

#include "rizezivor/parser/dbl/DblStatement.h"

#include <memory>

namespace rizezivor {

/// A bundle's copyright: its full statement, made on first use.
class DblCopyright {
public:
    /// The statement, made empty on the first call; the same object afterwards.
    DblStatement& getFullStatement() {
        if (!mFullStatement) mFullStatement = std::make_shared<DblStatement>();
        return *mFullStatement;
    }
    /// True when the statement exists and holds text; never makes it.
    bool hasFullStatement() const noexcept { return mFullStatement && mFullStatement->hasContent(); }

private:
    std::shared_ptr<DblStatement> mFullStatement;
};

} // namespace rizezivor
