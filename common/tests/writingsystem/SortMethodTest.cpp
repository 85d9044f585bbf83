#include "common/writingsystem/SortMethod.h"
#include "common/writingsystem/SortMethodType.h"

#include "common/tests/appdef/TextEnumChecks.h"

#include <unicode/coll.h>
#include <unicode/tblcoll.h>

#include <gtest/gtest.h>

#include <memory>

using common::SortMethod;
using common::SortMethodType;
using common::String;
using common::StringList;

namespace {

/// True when ICU accepts the text as collation rules.
bool compilesAsIcuRules(const String& rules) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text(rules.data(), rules.length());
    icu::RuleBasedCollator collator(text, status);
    return U_SUCCESS(status);
}

/// The collator of the rules; fails the test when they do not compile.
std::unique_ptr<icu::RuleBasedCollator> collatorFor(const String& rules) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString text(rules.data(), rules.length());
    auto collator = std::make_unique<icu::RuleBasedCollator>(text, status);
    EXPECT_TRUE(U_SUCCESS(status)) << rules << ": " << u_errorName(status);
    return collator;
}

int icuCompare(const icu::Collator& collator, const String& a, const String& b) {
    UErrorCode status = U_ZERO_ERROR;
    return collator.compare(icu::UnicodeString(a.data(), a.length()), icu::UnicodeString(b.data(), b.length()),
                            status);
}

} // namespace

TEST(SortMethodTypeTest, ConstantsAndLookups) {
    enumtest::expectConstants<SortMethodType>({
        {"DEFAULT", u"default"},
        {"SIMPLE", u"simple"},
        {"ICU_RULES", u"icu-rules"},
        {"SAME_AS", u"same-as"},
        {"NONE", u"none"},
    });
    EXPECT_FALSE(SortMethodType::fromString(u"SIMPLE").has_value());
    EXPECT_FALSE(SortMethodType::fromString(String()).has_value());
    enumtest::expectValueOfFails<SortMethodType>("simple");
}

TEST(SortMethodTest, NewSortMethodHasDefaults) {
    SortMethod method;
    EXPECT_EQ(method.getSortType(), SortMethodType::DEFAULT);
    EXPECT_TRUE(method.getRules().isNull());
    EXPECT_EQ(method.getSameAsLangCode(), u"");
    EXPECT_TRUE(method.getSimpleLines().empty());
    EXPECT_EQ(method.getSimpleLinesAsString(), u"");
    // No letters, no tailoring: a lone "&" would not be valid rule syntax.
    EXPECT_EQ(method.getSimpleRules(), u"");
    EXPECT_TRUE(compilesAsIcuRules(method.getSimpleRules()));
}

TEST(SortMethodTest, SimpleLinesReadAndWritten) {
    SortMethod method;
    method.setSimpleLines(SortMethod::getDefaultSimpleLinesAsString());
    ASSERT_EQ(method.getSimpleLines().size(), 26u);
    EXPECT_EQ(method.getSimpleLines().front(), u"A a");
    EXPECT_EQ(method.getSimpleLines().back(), u"Z z");
    EXPECT_EQ(method.getSimpleLinesAsString(), SortMethod::getDefaultSimpleLinesAsString());

    method.setSimpleLines(u"A a\nB b\r\nC c\rD d\n");
    EXPECT_EQ(method.getSimpleLines(), (StringList{u"A a", u"B b", u"C c", u"D d"}));
    method.setSimpleLines(String());
    EXPECT_TRUE(method.getSimpleLines().empty());
    method.setSimpleLines(u"");
    EXPECT_EQ(method.getSimpleLines(), (StringList{u""}));

    // The list is handed out itself.
    method.getSimpleLines().push_back(u"x X");
    EXPECT_EQ(method.getSimpleLines().size(), 2u);
}

TEST(SortMethodTest, RulesFromSimpleLines) {
    struct Case {
        StringList lines;
        const char16_t* rules;
    };
    const Case cases[] = {
        {{u"A a", u"B b"}, u"& A , a < B , b"},
        // One letter orders nothing, and a reset without a relation is no valid rule.
        {{u"x"}, u""},
        {{u"", u" x "}, u""},
        // Lines and pieces without a letter add nothing, so the text stays valid syntax.
        {{u"A a", u"", u"B b"}, u"& A , a < B , b"},
        {{u"A  a"}, u"& A , a"},
        {{u" ", u"b B "}, u"& b , B"},
        {{u""}, u""},
        // Syntax characters in a letter are quoted.
        {{u"a", u"' \u02BC"}, u"& a < '' , \u02BC"},
        {{u"a", u"<"}, u"& a < '<'"},
        {{u"\u00F1 \u00D1"}, u"& \u00F1 , \u00D1"},
    };
    for (const Case& c : cases) {
        SortMethod method;
        method.getSimpleLines() = c.lines;
        SCOPED_TRACE(String(c.rules));
        EXPECT_EQ(method.buildRulesFromCustomSimpleLines(), c.rules);
        EXPECT_EQ(method.getSimpleRules(), c.rules);
        EXPECT_TRUE(compilesAsIcuRules(method.getSimpleRules()));
    }
}

TEST(SortMethodTest, RulesFromSimpleLinesOrderAsTheLinesSay) {
    SortMethod method;
    method.setSimpleLines(u"a A\nb B\n' \u02BC\nc C\nz Z\n\u0254 \u0186");
    auto collator = collatorFor(method.getSimpleRules());
    ASSERT_TRUE(collator);
    // One line: equal at the primary level, different by case.
    collator->setStrength(icu::Collator::SECONDARY);
    EXPECT_EQ(icuCompare(*collator, u"a", u"A"), 0);
    collator->setStrength(icu::Collator::TERTIARY);
    EXPECT_LT(icuCompare(*collator, u"a", u"A"), 0);
    // Lines in order; the apostrophe letter sorts as a letter between b and c, and the open o
    // after z.
    EXPECT_LT(icuCompare(*collator, u"b", u"'"), 0);
    EXPECT_LT(icuCompare(*collator, u"'", u"c"), 0);
    EXPECT_LT(icuCompare(*collator, u"z", u"\u0254"), 0);
}
