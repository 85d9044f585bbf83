/*
 * Checks a small state holder for reference links: two switches, a list of references and a list
 * of unmatched book names. Each test builds its own object, so the tests share no state and can
 * run in any order.
 */
#include "rizezivor/misc/ProcessRefLinkInfo.h"

#include "rizezivor/library/Reference.h"

#include "common/text/StringUtils.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

TEST(ProcessRefLinkInfoTest, StartsEmptyWithSwitchesOff) {
    ProcessRefLinkInfo info;
    EXPECT_FALSE(info.hasUnmatchedBookNames());
    EXPECT_TRUE(info.getReferences().empty());
    EXPECT_FALSE(info.isProcessingUnmatchedNames());
    EXPECT_FALSE(info.isAllowRefWithoutBookName());
    info.setProcessingUnmatchedNames(true);
    info.setAllowRefWithoutBookName(true);
    EXPECT_TRUE(info.isProcessingUnmatchedNames());
    EXPECT_TRUE(info.isAllowRefWithoutBookName());
}

TEST(ProcessRefLinkInfoTest, ReferencesKeepDuplicatesAndOrder) {
    ProcessRefLinkInfo info;
    auto first = std::make_shared<Reference>(u"JHN", 3, u"16");
    auto second = std::make_shared<Reference>(u"ROM", 8, u"28");
    info.addReference(first);
    info.addReference(second);
    info.addReference(first);
    // A null pointer is stored like any other entry, so the list ends with four entries and code
    // that walks it has to expect null.
    info.addReference(nullptr);
    ASSERT_EQ(info.getReferences().size(), 4u);
    EXPECT_EQ(info.getReferences()[0], first);
    EXPECT_EQ(info.getReferences()[1], second);
    EXPECT_EQ(info.getReferences()[2], first);
    EXPECT_EQ(info.getReferences()[3], nullptr);
}

TEST(ProcessRefLinkInfoTest, UnmatchedNamesAreChangedInPlace) {
    ProcessRefLinkInfo info;
    info.getUnmatchedBookNames().push_back(u"Jn");
    info.getUnmatchedBookNames().push_back(u"Jn");
    EXPECT_TRUE(info.hasUnmatchedBookNames());
    // The getter hands out the object's own list, so outside code can edit it: two "Jn" become one
    // here, and clearing the list turns hasUnmatchedBookNames off again.
    common::StringUtils::removeDuplicatesFromStringList(info.getUnmatchedBookNames());
    EXPECT_EQ(info.getUnmatchedBookNames().size(), 1u);
    info.getUnmatchedBookNames().clear();
    EXPECT_FALSE(info.hasUnmatchedBookNames());
}

} // namespace
} // namespace rizezivor
