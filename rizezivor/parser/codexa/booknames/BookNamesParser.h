#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/dbl/DblBookNames.h"

#include <memory>

namespace rizezivor {

/// Reader of a Codexa book names file into a book-name list that the caller keeps. Give it
/// the list with setBookNames, then parse with the base's operations; entries read before a
/// failure stay in the list. A document with a book element but no list fails.
class BookNamesParser : public common::XmlParser {
public:
    BookNamesParser() = default;

    const std::shared_ptr<DblBookNames>& getBookNames() const noexcept { return mBookNames; }
    void setBookNames(std::shared_ptr<DblBookNames> bookNames) { mBookNames = std::move(bookNames); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<DblBookNames> mBookNames;
};

} // namespace rizezivor
