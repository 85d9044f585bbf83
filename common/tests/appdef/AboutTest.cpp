#include "common/appdef/About.h"
#include "common/appdef/Licenses.h"

#include <gtest/gtest.h>

using common::String;

TEST(AboutTest, NewAboutIsEnabledWithEmptyTextAndNoFiles) {
    common::About about;
    EXPECT_TRUE(about.isEnabled());
    EXPECT_EQ(about.getText(), u"");
    EXPECT_TRUE(about.getFilename().isNull());
    EXPECT_TRUE(about.getFilename(true).isNull());
}

TEST(AboutTest, NullTextIsKeptAsEmptyText) {
    common::About about;
    about.setText(String(u"<p>About</p>"));
    about.setText(String());
    EXPECT_FALSE(about.getText().isNull());
    EXPECT_EQ(about.getText(), u"");
}

TEST(AboutTest, ObfuscatedAndPlainFilenamesAreKeptApart) {
    common::About about;
    about.setFilename(String(u"about.html"));
    about.setFilename(String(u"x7f3"), true);
    EXPECT_EQ(about.getFilename(), u"about.html");
    EXPECT_EQ(about.getFilename(false), u"about.html");
    EXPECT_EQ(about.getFilename(true), u"x7f3");
    about.setFilename(String(u"other.html"), false);
    EXPECT_EQ(about.getFilename(), u"other.html");
    EXPECT_EQ(about.getFilename(true), u"x7f3");
}

TEST(LicensesTest, AddMakesLicencesInOrder) {
    common::Licenses licenses;
    licenses.add(String(u"CC BY-SA"), String(u"Share alike"));
    licenses.add(String(u"MIT"), String(u"Permission is granted"));
    ASSERT_EQ(licenses.size(), 2);
    EXPECT_EQ(licenses.get(0)->getTitle(), u"CC BY-SA");
    EXPECT_EQ(licenses.get(1)->getText(), u"Permission is granted");
}
