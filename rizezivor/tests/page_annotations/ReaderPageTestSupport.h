#pragma once

// Shared by the tests of the reader's pages (annotation list, note, history): a library with
// one collection "C01" holding Genesis, its interface strings installed, and text searches.

#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace rizezivor::readerpages {

inline bool pageHas(const std::string& page, const std::string& what) { return page.find(what) != std::string::npos; }

inline int pageCount(const std::string& page, const std::string& what) {
    int n = 0;
    for (auto at = page.find(what); at != std::string::npos; at = page.find(what, at + 1)) ++n;
    return n;
}

class ReaderPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        fixture = pagetest::PageFixture::make();
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 In the beginning"}));
        strings.emplace(*fixture.library);
    }

    pagetest::PageFixture fixture;
    std::optional<pagetest::InstalledStrings> strings;
};

} // namespace rizezivor::readerpages
