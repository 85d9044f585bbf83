#include "rizezivor/parser/codexa/booknames/BookNamesHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

const String BOOK_ELEMENT = u"book";

} // namespace

void BookNamesHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag != BOOK_ELEMENT) return;
    if (!mBookNames) throw common::NullPointerException("no book names to read into");
    mCurrentBook = mBookNames->addBookName();
    const String code = attributes.getValue(u"code");
    if (!code.isNull()) mCurrentBook->setCode(code);
    const String abbrev = attributes.getValue(u"abbr");
    if (StringUtils::isNotBlank(abbrev)) mCurrentBook->setAbbrev(abbrev);
    const String shortName = attributes.getValue(u"short");
    if (StringUtils::isNotBlank(shortName)) mCurrentBook->setShortName(shortName);
    const String longName = attributes.getValue(u"long");
    if (StringUtils::isNotBlank(longName)) mCurrentBook->setLongName(longName);
}

void BookNamesHandler::onEndElement(const String& tag, const String&) {
    if (tag == BOOK_ELEMENT) mCurrentBook = nullptr;
}

} // namespace rizezivor
