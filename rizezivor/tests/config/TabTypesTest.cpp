#include "rizezivor/config/TabTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace rizezivor {
namespace {

using common::String;

std::vector<String> ids(const TabTypes& tabTypes) {
    std::vector<String> result;
    for (const auto& tabType : tabTypes) result.push_back(tabType->getId());
    return result;
}

TEST(TabTypesTest, NewTabTypeDefaults) {
    TabType tabType(u"T1");
    EXPECT_EQ(tabType.getId(), u"T1");
    EXPECT_EQ(tabType.getStyle(), TabStyle::IMAGE);
    EXPECT_EQ(tabType.getLayout(), common::IconTextLayout::INLINE);
    EXPECT_FALSE(tabType.hasImage());
    EXPECT_EQ(tabType.getImages().getType(), u"tab");
    EXPECT_TRUE(tabType.getName().isEmpty());
    EXPECT_FALSE(tabType.getContentType().has_value());
    EXPECT_FALSE(TabType(u"  ").hasId());
}

TEST(TabTypesTest, TabTypesWithoutIdGetTheSmallestFreeNumber) {
    TabTypes tabTypes;
    EXPECT_EQ(tabTypes.getFirstId(), u"");
    tabTypes.add(String());
    tabTypes.add(u"");
    tabTypes.add(std::make_shared<TabType>(u" "));
    EXPECT_EQ(ids(tabTypes), (std::vector<String>{u"1", u"2", u"3"}));

    TabTypes gap;
    gap.add(u"1");
    gap.add(u"3");
    auto added = gap.add(u"");
    EXPECT_EQ(added->getId(), u"2");
    EXPECT_EQ(gap.add(u"notes")->getId(), u"notes");
    EXPECT_EQ(gap.getFirstId(), u"1");
    EXPECT_FALSE(gap.isDefault());
}

TEST(TabTypesTest, LookupById) {
    TabTypes tabTypes;
    auto one = tabTypes.add(u"1");
    auto abc = tabTypes.add(u"abc");
    EXPECT_EQ(tabTypes.getFromId(u"1"), one);
    EXPECT_EQ(tabTypes.getFromId(u"01"), nullptr);
    EXPECT_EQ(tabTypes.getFromId(u"ABC"), nullptr);
    EXPECT_EQ(tabTypes.getFromId(u"abc"), abc);
    EXPECT_EQ(tabTypes.getFromId(u""), nullptr);
    EXPECT_EQ(tabTypes.getFromId(String()), nullptr);
}

// A name lookup matches a whole name in any language, ignoring letter case only: asking for
// "Notes" must not pick a tab named "Study notes".
TEST(TabTypesTest, LookupByNameMatchesWholeNames) {
    TabTypes tabTypes;
    auto study = tabTypes.add(u"1");
    study->getName().add(u"en", u"Study notes");
    auto notes = tabTypes.add(u"2");
    notes->getName().add(u"fr", u"Remarques");
    notes->getName().add(u"en", u"Notes");
    EXPECT_EQ(tabTypes.getFromName(u"NOTES"), notes);
    EXPECT_EQ(tabTypes.getFromName(u"study NOTES"), study);
    EXPECT_EQ(tabTypes.getFromName(u"remarques"), notes);
    EXPECT_EQ(tabTypes.getFromName(u"Study"), nullptr);
    EXPECT_EQ(tabTypes.getFromName(u"Notes "), nullptr);
    EXPECT_EQ(tabTypes.getFromName(u" "), nullptr);
    EXPECT_EQ(tabTypes.getFromName(String()), nullptr);
}

TEST(TabTypesTest, NameFallsBackToDefaultThenFirstNonBlank) {
    TabType tabType(u"1");
    EXPECT_EQ(tabType.getName(u"en"), u"");
    tabType.getName().add(u"fr", u" ");
    tabType.getName().add(u"de", u"Notizen");
    EXPECT_EQ(tabType.getName(u"en"), u"Notizen");
    tabType.getName().add(u"default", u"Notes");
    EXPECT_EQ(tabType.getName(u"en"), u"Notes");
    EXPECT_EQ(tabType.getName(u"fr"), u"Notes"); // a blank text counts as missing
    EXPECT_EQ(tabType.getName(u"de"), u"Notizen");
}

TEST(TabTypesTest, HasImageFilename) {
    TabTypes tabTypes;
    auto tabType = tabTypes.add(u"1");
    tabType->getImages().add()->setFilename(u"tab-notes.png");
    tabType->getImages().add();
    EXPECT_TRUE(tabTypes.hasImageFilename(u"tab-notes.png"));
    EXPECT_FALSE(tabTypes.hasImageFilename(u"TAB-NOTES.png"));
    EXPECT_FALSE(tabTypes.hasImageFilename(u""));
}

TEST(TabTypesTest, Reorder) {
    struct Case {
        int from;
        int to;
        std::vector<String> expected;
    };
    const std::vector<Case> cases = {
        {0, 2, {u"B", u"A", u"C"}}, {0, 3, {u"B", u"C", u"A"}}, {2, 0, {u"C", u"A", u"B"}},
        {1, 1, {u"A", u"B", u"C"}}, {1, 2, {u"A", u"B", u"C"}},
    };
    for (const Case& c : cases) {
        TabTypes tabTypes;
        for (const char16_t* id : {u"A", u"B", u"C"}) tabTypes.add(id);
        tabTypes.reorder(c.from, c.to);
        EXPECT_EQ(ids(tabTypes), c.expected) << c.from << " to " << c.to;
    }
}

// A tab list for a book marks copies, so the configuration's own tab types keep no content
// type from one book's list into the next.
TEST(TabTypesTest, CopyIsIndependent) {
    TabType original(u"1");
    original.getName().add(u"en", u"Notes");
    original.getImages().add()->setFilename(u"notes.png");
    original.setStyle(TabStyle::BOTH);
    TabType copy(original);
    copy.setContentType(TabContentType::MAIN);
    copy.getName().addOrModify(u"en", u"Other");
    copy.getImages().get(0)->setFilename(u"other.png");
    EXPECT_FALSE(original.getContentType().has_value());
    EXPECT_EQ(original.getName(u"en"), u"Notes");
    EXPECT_EQ(original.getImages().get(0)->getFilename(), u"notes.png");
    EXPECT_EQ(copy.getStyle(), TabStyle::BOTH);
    EXPECT_EQ(copy.getId(), u"1");
}

TEST(TabTypesTest, EnumerationTexts) {
    EXPECT_EQ(TabStyle::fromString(u"both"), TabStyle::BOTH);
    EXPECT_FALSE(TabStyle::fromString(u"Both").has_value());
    EXPECT_FALSE(TabStyle::fromString(String()).has_value());
    EXPECT_EQ(TabStyle::TEXT.getText(), u"text");
    EXPECT_FALSE(TabStyle::fromOrdinal(3).has_value());
    EXPECT_EQ(TabContentType::valueOf("ASSISTANT"), TabContentType::ASSISTANT);
    EXPECT_THROW(TabContentType::valueOf("Assistant"), common::InvalidArgumentException);
    EXPECT_FALSE(TabContentType::fromOrdinal(-1).has_value());
}

} // namespace
} // namespace rizezivor
