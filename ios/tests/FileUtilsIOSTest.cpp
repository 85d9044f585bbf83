/*
 * Checks how path parts are joined, with a separator added only where the first part lacks one,
 * and that the root folder is found.
 */
#include "common/text/Exceptions.h"
#include "ios/FileUtilsIOS.h"

#include <gtest/gtest.h>

using common::String;
using ios::FileUtilsIOS;

TEST(FileUtilsIOSTest, FileSepAddsASeparatorOnlyAfterAFirstPartWithoutOne) {
    EXPECT_EQ(FileUtilsIOS::fileSep(String(u"/data"), String(u"notes.xml")), String(u"/data/notes.xml"));
    EXPECT_EQ(FileUtilsIOS::fileSep(String(u"/data/"), String(u"notes.xml")), String(u"/data/notes.xml"));
    EXPECT_EQ(FileUtilsIOS::fileSep(String(u"/data"), String(u"app"), String(u"h.xml")), String(u"/data/app/h.xml"));
    // The ending of the second part is not looked at, so its own slash stays and gives a double
    // one.
    EXPECT_EQ(FileUtilsIOS::fileSep(String(u"/data/"), String(u"app/"), String(u"h.xml")),
              String(u"/data/app//h.xml"));
    EXPECT_THROW(FileUtilsIOS::fileSep(String(), String(u"x")), common::NullPointerException);
    EXPECT_TRUE(FileUtilsIOS::dirExists(String(u"/")));
}
