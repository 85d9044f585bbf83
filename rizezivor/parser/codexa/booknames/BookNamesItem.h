#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/dbl/DblBookNames.h"

#include <memory>

namespace rizezivor {

/// The book names of one Codexa project, filed under the project's folder name.
class BookNamesItem {
public:
    BookNamesItem() = default;

    const common::String& getFolder() const noexcept { return mFolder; }
    void setFolder(const common::String& folder) { mFolder = folder; }
    const std::shared_ptr<DblBookNames>& getBookNames() const noexcept { return mBookNames; }
    void setBookNames(std::shared_ptr<DblBookNames> bookNames) { mBookNames = std::move(bookNames); }

private:
    common::String mFolder;
    std::shared_ptr<DblBookNames> mBookNames;
};

} // namespace rizezivor
