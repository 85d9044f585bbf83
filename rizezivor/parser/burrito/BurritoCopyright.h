#pragma once

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <vector>

namespace rizezivor {

/// The short copyright statements of a bundle, none blank, in document order.
class BurritoCopyright {
public:
    void addStatement(const common::String& statement) {
        if (common::StringUtils::isNotBlank(statement)) mStatements.push_back(statement);
    }
    const std::vector<common::String>& getStatements() const noexcept { return mStatements; }
    bool hasStatements() const noexcept { return !mStatements.empty(); }
    /// The empty text when there are none.
    common::String getFirstStatement() const { return mStatements.empty() ? common::String(u"") : mStatements.front(); }
    /// The statements with one line feed between two, none at the end; empty when there are none.
    common::String getAllStatements() const {
        common::String all(u"");
        for (std::size_t i = 0; i < mStatements.size(); ++i) {
            if (i > 0) all.append(u'\n');
            all.append(mStatements[i].view());
        }
        return all;
    }

private:
    std::vector<common::String> mStatements;
};

} // namespace rizezivor
