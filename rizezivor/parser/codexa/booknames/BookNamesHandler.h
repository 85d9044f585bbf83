#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/dbl/DblBookNames.h"

#include <memory>

namespace rizezivor {

/// Content handler of a Codexa book names file: every element named "book", at any depth,
/// appends one entry with its code and, where not blank, its abbreviation, short and long name.
class BookNamesHandler : public common::XmlHandler {
public:
    BookNamesHandler() = default;

    const std::shared_ptr<DblBookNames>& getBookNames() const noexcept { return mBookNames; }
    void setBookNames(std::shared_ptr<DblBookNames> bookNames) { mBookNames = std::move(bookNames); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<DblBookNames> mBookNames;
    std::shared_ptr<DblBookName> mCurrentBook;
};

} // namespace rizezivor
