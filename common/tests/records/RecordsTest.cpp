#include "common/records/HttpStatus.h"
#include "common/records/Params.h"
#include "common/records/PointXY.h"
#include "common/records/Version.h"

#include <gtest/gtest.h>

using common::HttpStatus;
using common::Param;
using common::Params;
using common::String;
using common::Version;

TEST(VersionTest, ReadsThreeNumbers) {
    struct Case {
        const char16_t* text;
        int major, minor, release;
    };
    const Case cases[] = {
        {u"1.2.3", 1, 2, 3},
        {u"10.4", 10, 4, 0},
        {u"2", 2, 0, 0},
        {u"1.2.3.4", 1, 2, 3},
        {u"1.2-beta", 1, 2, 0},
        {u"1..3", 1, 0, 3},
        {u"v1.2", 0, 0, 0},
        {u" 1.2", 0, 0, 0},
        {u".5", 0, 5, 0},
        {u"", 0, 0, 0},
        {u"99999999999.1", 0, 1, 0},
        {u"2147483647.0", 2147483647, 0, 0},
        {u"\u0661.2", 0, 0, 0}, // ASCII digits only
    };
    for (const auto& c : cases) {
        Version version(c.text);
        EXPECT_EQ(version.majorVersion, c.major) << String(c.text);
        EXPECT_EQ(version.minorVersion, c.minor) << String(c.text);
        EXPECT_EQ(version.releaseVersion, c.release) << String(c.text);
    }
    EXPECT_THROW(Version{String()}, common::NullPointerException);
}

TEST(PointXYTest, Coordinates) {
    common::PointXY point(-3, 7);
    EXPECT_EQ(point.getX(), -3);
    EXPECT_EQ(point.getY(), 7);
}

TEST(HttpStatusTest, Success) {
    for (int code : {200, 204, 299}) EXPECT_TRUE(HttpStatus::isSuccess(code)) << code;
    for (int code : {199, 300, 304, 404, 500, -200}) EXPECT_FALSE(HttpStatus::isSuccess(code)) << code;
    static_assert(HttpStatus::HTTP_PERMANENT_REDIRECT_308 == 308 && HttpStatus::HTTP_GATEWAY_TIMEOUT_504 == 504);
}

TEST(ParamTest, OptionLosesOneMarker) {
    struct Case {
        const char16_t* given;
        const char16_t* option;
    };
    const Case cases[] = {{u"-v", u"v"}, {u"/v", u"v"}, {u"--v", u"-v"}, {u"v", u"v"}, {u"-", u""}, {u"", u""}};
    for (const auto& c : cases) EXPECT_EQ(Param(c.given).getOption(), c.option) << String(c.given);
    EXPECT_THROW(Param{String()}, common::NullPointerException);

    Param param(u"-o", u"  ");
    EXPECT_EQ(param.getValue(), u"  ");
    EXPECT_FALSE(param.hasValue());
    param.setValue(u"out.txt");
    EXPECT_TRUE(param.hasValue());
    EXPECT_FALSE(Param(u"x").hasValue());
}

TEST(ParamsTest, LookupsIgnoreLetterCase) {
    Params params;
    auto lang = params.add(u"-Lang", u"en");
    params.add(u"Out");
    params.add(u"--lang", u"fr");
    params.add(u"LANG", u"de");
    ASSERT_EQ(params.size(), 4);
    EXPECT_EQ(params.get(0), lang); // add gives the stored parameter

    EXPECT_EQ(params.getFromOption(u"lang"), lang);
    EXPECT_EQ(params.getOptionValue(u"lang"), u"en");
    EXPECT_TRUE(params.getOptionValue(u"missing").isNull());
    EXPECT_TRUE(params.getOptionValue(u"out").isNull()); // present without value
    EXPECT_TRUE(params.hasOption(u"OUT"));
    EXPECT_FALSE(params.hasOption(u"-out")); // looked up as given
    EXPECT_TRUE(params.hasOneOfOptions({u"x", u"out"}));
    EXPECT_FALSE(params.hasOneOfOptions({u"x", u"y"}));
    EXPECT_FALSE(params.hasOneOfOptions({}));
    EXPECT_THROW(params.getFromOption(String()), common::NullPointerException);

    Params all = params.getAllFromOption(u"LaNg");
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.get(0)->getValue(), u"en");
    EXPECT_NE(all.get(0), lang); // copies
    EXPECT_EQ(all.get(1)->getValue(), u"de");
    Params dashed = params.getAllFromOption(u"-lang");
    ASSERT_EQ(dashed.size(), 1);
    EXPECT_EQ(dashed.get(0)->getOption(), u"-lang"); // a copy keeps the option as stored
}
