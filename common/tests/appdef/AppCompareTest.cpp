#include "common/appdef/AppCompare.h"

#include "AppDefinitionTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using common::AppCompare;
using common::String;
using common::test::TestAppDefinition;

namespace {

std::shared_ptr<TestAppDefinition> project(const char16_t* group, const char16_t* name) {
    auto app = common::create<TestAppDefinition>();
    app->setProjectGroup(group);
    app->setProjectName(name);
    return app;
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

TEST(AppCompareTest, KeysAndOrder) {
    struct Case {
        bool byGroup;
        const char16_t* groupA;
        const char16_t* nameA;
        const char16_t* groupB;
        const char16_t* nameB;
        int expected;
    };
    const Case cases[] = {
        {true, u"G1", u"Zeta", u"", u"Gamma", -1},   // "g1-zeta" against "gamma": '1' before 'a'
        {false, u"G1", u"Zeta", u"", u"Gamma", 1},   // groups play no part
        {true, u"  ", u"Alpha", u"", u"Beta", -1},   // a blank group is no group
        {true, u" ", u"Beta", u"", u"Alpha", 1},
        {true, u"Books", u"Zed", u"Books2", u"Aaa", -1}, // '-' before digits
        {false, u"", u"Genesis", u"", u"GENESIS", 0},
        {false, u"", u"abc", u"", u"abcd", -1},      // a prefix sorts first
        {false, u"", u"Zebra", u"", u"apple", 1},
        {false, u"", u"éclair", u"", u"zebra", 1},   // code units, not accent-insensitive
        {false, u"", u"", u"", u"", 0},
    };
    for (const Case& c : cases) {
        AppCompare compare(c.byGroup);
        auto a = project(c.groupA, c.nameA);
        auto b = project(c.groupB, c.nameB);
        EXPECT_EQ(sign(compare.compare(*a, *b)), c.expected) << String(c.nameA) << " / " << String(c.nameB);
        EXPECT_EQ(sign(compare.compare(*b, *a)), -c.expected);
    }
}

TEST(AppCompareTest, StableSortKeepsCaseOnlyDifferencesInOrder) {
    std::vector<std::shared_ptr<common::AppDefinition>> apps{project(u"", u"beta"), project(u"", u"ALPHA"),
                                                              project(u"", u"Beta"), project(u"", u"alpha")};
    std::stable_sort(apps.begin(), apps.end(), AppCompare(false));
    std::vector<String> names;
    for (const auto& app : apps) names.push_back(app->getProjectName());
    EXPECT_EQ(names, (std::vector<String>{u"ALPHA", u"alpha", u"beta", u"Beta"}));
}
