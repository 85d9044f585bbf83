#include "reading/SpokenSelection.h"

#include <gtest/gtest.h>

#include <string>

namespace app {
namespace {

// The words say the verses selected by their reference, or how many there are without one, and
// that none is when none is, and describe the page only while verses are selected; the same words
// are not told twice in a row.
TEST(SpokenSelectionTest, TheWordsNameTheSelectedVersesAndAreToldOnlyWhenTheyChange) {
    const struct {
        const char16_t* reference;
        std::size_t verses;
        const char16_t* words;
    } cases[] = {
        {u"Psalms 119:1", 1, u"Psalms 119:1 selected"},
        {u"Psalms 119:1-3", 3, u"Psalms 119:1-3 selected"},
        {u"", 1, u"1 verse selected"},
        {u"", 4, u"4 verses selected"},
        {u"", 0, u"No verses selected"},
        {u"Psalms 119:1", 0, u"No verses selected"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenSelection::words(c.reference, c.verses).toUtf8(), common::String(c.words).toUtf8());
    }
    SpokenSelection spoken;
    EXPECT_EQ(spoken.told(), u"No verses selected");
    EXPECT_EQ(spoken.pageDescription(), u"") << "a page with no verse selected is described by nothing";
    EXPECT_FALSE(spoken.tell(u"No verses selected", nullptr)) << "nothing was selected before either";
    EXPECT_TRUE(spoken.tell(u"Psalms 119:1 selected", nullptr));
    EXPECT_EQ(spoken.pageDescription(), u"Psalms 119:1 selected");
    EXPECT_FALSE(spoken.tell(u"Psalms 119:1 selected", nullptr));
    EXPECT_TRUE(spoken.tell(u"No verses selected", nullptr));
    EXPECT_EQ(spoken.told(), u"No verses selected");
    EXPECT_EQ(spoken.pageDescription(), u"");
}

}  // namespace
}  // namespace app
