/*
 * Checks that new search parameters match whole words, ignore accents and hold null texts, and
 * that incMatches counts on from the stored number: 5 + 3 = 8.
 */
#include "common/config/SearchParameters.h"

#include <gtest/gtest.h>

TEST(SearchParametersTest, DefaultsAndMatchCounting) {
    common::SearchParameters parameters;
    EXPECT_TRUE(parameters.isMatchWholeWords());
    EXPECT_FALSE(parameters.isMatchAccents());
    EXPECT_EQ(parameters.getSearchOptions(), 0);
    EXPECT_EQ(parameters.getNumMatches(), 0);
    EXPECT_TRUE(parameters.getSearchText().isNull());
    EXPECT_TRUE(parameters.getSearchRegEx().isNull());

    parameters.setNumMatches(5);
    for (int i = 0; i < 3; ++i) parameters.incMatches();
    EXPECT_EQ(parameters.getNumMatches(), 8);
}
