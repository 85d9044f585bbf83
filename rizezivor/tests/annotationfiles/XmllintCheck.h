#pragma once

// The reader's files checked by an independent XML reader.

#include "common/tests/writer/docx/DocxTestSupport.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

#include <iostream>
#include <string>

namespace rizezivor::readerfiles {

/// Adds a failure when xmllint does not read the document as well-formed XML; says so and
/// checks nothing where xmllint is not installed.
inline void expectXmllintReads(const common::String& xml) {
    if (!docxtest::hasXmllint()) {
        std::cout << "xmllint is not installed: the document is not checked by it\n";
        return;
    }
    docxtest::TemporaryFolder folder;
    xlsxtest::writeBytes(folder.path("document.xml"), xml.toUtf8());
    const auto lint = docxtest::runProgram({"xmllint", "--noout", folder.path("document.xml").string()});
    EXPECT_EQ(lint.status, 0) << lint.output;
}

} // namespace rizezivor::readerfiles
