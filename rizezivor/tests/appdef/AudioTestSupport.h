#pragma once

// Helpers of the tests of book audio, pages, layouts, plans and radio stations in app
// definitions: one section writer at a time, in the compact form.

#include "rizezivor/tests/appdef/AppDefTestSupport.h"

#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"

#include <memory>
#include <string>

namespace rizezivor::audiotest {

/// The writer with its text open to the test.
struct SectionWriter : RizezivorConfigWriter {
    explicit SectionWriter(const std::shared_ptr<AppLibrary>& library) : RizezivorConfigWriter(library, u"", nullptr) {}
    using common::XmlWriter::getXmlAsString;
};

/// What the section writers called by `write` put out on one line, in the app form unless
/// forApp is false.
template <typename Write>
std::string writeCompact(const std::shared_ptr<AppLibrary>& library, Write write, bool obfuscated = false,
                         bool forApp = true) {
    SectionWriter writer(library);
    writer.setForApp(forApp);
    writer.setFormatted(false);
    writer.setMultiLine(false);
    writer.setObfuscated(obfuscated);
    write(writer);
    return writer.getXmlAsString().toUtf8();
}

/// The book at the index of the library's first collection.
inline std::shared_ptr<Book> firstBook(const std::shared_ptr<AppLibrary>& library, int index = 0) {
    return library->getBookCollections().get(0)->getBooks().get(index);
}

} // namespace rizezivor::audiotest
