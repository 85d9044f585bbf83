/*
 * Checks four small records of a book: introduction, sidebar, footer and EPUB settings. Each test
 * builds its own objects, changes them through their setters and reads them back, so nothing is
 * shared and the order of tests does not matter. The sidebar takes most of the work, since its
 * category is parsed from the text given to the constructor while its title and elements come from
 * later calls.
 */
#include "rizezivor/library/EpubSettings.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Sidebar.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(BookRecordsTest, IntroductionIsChapterZero) {
    Introduction introduction;
    EXPECT_EQ(introduction.getChapterNumber(), 0);
    EXPECT_EQ(introduction.getIndex(), 0);
    EXPECT_TRUE(introduction.isIntroduction());
}

TEST(BookRecordsTest, SidebarCategoryIsTheFirstNonBlankStretchOnOneLine) {
    struct Case {
        String text;
        String category;  // null: none
    };
    // One space after the opening marker belongs to the marker, so two spaces before Padded leave
    // one in the category. With no space there, as in the NoSpace row, the marker does not open a
    // category, and a stretch of plain blanks gives null.
    const Case cases[] = {
        {u"\\cat Background\\cat* The story", u"Background"},
        {u"\\cat First\\cat* and \\cat Second\\cat*", u"First"},
        {u"\\cat  Padded \\cat*", u" Padded "},
        {u"\\cat   \\cat* text", String::null()},
        {u"\\cat \u00A0\\cat*", u"\u00A0"},  // a no-break space is content
        {u"no markers", String::null()},
        {u"\\cat Open only", String::null()},
        {u"\\catNoSpace\\cat*", String::null()},
        {u"", String::null()},
        // The stretch may not run over a line end; a later one on one line still counts.
        {u"\\cat Split\nlines\\cat*", String::null()},
        {u"\\cat Split\nlines\\cat* \\cat Later\\cat*", u"Later"},
    };
    for (const Case& c : cases) {
        Sidebar sidebar(c.text);
        EXPECT_EQ(sidebar.getCategory(), c.category) << c.text;
        EXPECT_EQ(sidebar.hasCategory(), !c.category.isNull()) << c.text;
        EXPECT_EQ(sidebar.getContent(), u"") << "only the category comes from the text";
    }
}

TEST(BookRecordsTest, NewSidebarIsAnEmptyEsbElement) {
    Sidebar sidebar(u"\\cat History\\cat*");
    EXPECT_EQ(sidebar.getMarker(), u"esb");
    EXPECT_EQ(sidebar.getTitle(), u"");
    EXPECT_FALSE(sidebar.hasTitle());
    EXPECT_TRUE(sidebar.getElements()->isType(String(Sidebar::SIDEBAR_ELEMENTS)));
    EXPECT_EQ(sidebar.getElements()->size(), 0);
    // A title made of blanks counts as no title, just like the empty one a new sidebar has.
    sidebar.setTitle(u"  ");
    EXPECT_FALSE(sidebar.hasTitle());
    sidebar.setTitle(u"Title");
    EXPECT_TRUE(sidebar.hasTitle());

    // The index arrives with a right-to-left mark, U+200F, in front of the 4, and the stored index
    // must come out as plain 4.
    auto element = sidebar.addElement(u"p", u"\u200F4", u"Text");
    EXPECT_EQ(element->getIndex(), u"4");
    ASSERT_EQ(sidebar.getElements()->size(), 1);
    // Compares addresses: the list holds the very element that addElement returned, so a caller
    // can go on changing it.
    EXPECT_EQ(sidebar.getElements()->get(0).get(), element.get());
}

TEST(BookRecordsTest, FooterAndEpubSettingsStartEmpty) {
    Footer footer;
    EXPECT_FALSE(footer.hasText());
    footer.addOrModifyDefault(u"(c) Publisher");
    EXPECT_TRUE(footer.hasText());

    EpubSettings settings;
    EXPECT_TRUE(settings.getCoverImageFilename().isNull());
    settings.setCoverImageFilename(u"cover.jpg");
    EXPECT_EQ(settings.getCoverImageFilename(), u"cover.jpg");
    // Clearing must bring back the null name of new settings, which is what the check before the
    // setter also saw.
    settings.clear();
    EXPECT_TRUE(settings.getCoverImageFilename().isNull());
}

} // namespace
} // namespace rizezivor
