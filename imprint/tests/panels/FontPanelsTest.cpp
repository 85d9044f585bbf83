#include "RecordingFormatDelegate.h"

#include "imprint/panels/AlignmentPanel.h"
#include "imprint/panels/FontPanels.h"

#include <gtest/gtest.h>

namespace {

using imprint::FontAttributesPanel;
using Lines = std::vector<std::string>;

TEST(FontPanelsTest, OnlyFamiliesThatExistAreListedAndTheFamilyIsSent) {
    imprinttest::RecordingFormatDelegate editor;
    imprint::FontList list(editor);
    list.setAvailableFonts({imprint::IMRFont(u"Plain", u"DejaVu Sans"), imprint::IMRFont(u"Made up", u"Noto Imaginary Grotesk"),
                            imprint::IMRFont(u"Classic", u"Helvetica"), imprint::IMRFont(u"Serif", u"DejaVu Serif")});
    ASSERT_EQ(list.availableFonts().size(), 3u);
    EXPECT_EQ(list.availableFonts()[1].title(), u"Classic");
    list.select(2);
    list.select(7);
    EXPECT_EQ(editor.taken(), Lines{"style both font-family DejaVu Serif"}) << "the family, not the title";
}

TEST(FontPanelsTest, SizesAreWholePointsAndTheLineHeightFollows) {
    imprinttest::RecordingFormatDelegate editor;
    imprint::AlignmentPanel alignment(editor);
    FontAttributesPanel text(editor, FontAttributesPanel::Target::text), reference(editor, FontAttributesPanel::Target::reference);
    text.setFontDelegate(&alignment);
    text.layoutPass();
    reference.layoutPass();
    EXPECT_EQ(text.getFontSize(), 20);
    EXPECT_EQ(reference.getFontSize(), 15);
    EXPECT_TRUE(text.bold());
    text.fontSizeValueChanged(17.9f);
    text.letterSpacingValueChanged(2.7f);
    text.setFontSize(50);
    EXPECT_EQ(text.sliderValue(), 40) << "the thumb stops at the maximum, the page gets 50pt";
    text.boldButtonPressed();
    text.boldButtonPressed();
    reference.boldButtonPressed();
    reference.italicsButtonPressed();
    reference.fontSizeValueChanged(12.2f);
    EXPECT_EQ(editor.taken(), (Lines{"style text font-size 17pt", "style both line-height 27px", "style both letter-spacing 2px",
                                     "style text font-size 50pt", "style both line-height 60px", "style text font-weight normal",
                                     "style text font-weight bold", "style reference font-weight bold",
                                     "style reference font-style italic", "style reference font-size 12pt"}));
    text.setFontSizeMaximum(30);
    text.setFontSize(24);
    text.layoutPass();
    EXPECT_EQ(text.getFontSize(), 24) << "a later layout pass keeps the fitted size";
    EXPECT_EQ(text.getFontSizeMaximum(), 30);
    EXPECT_EQ(text.getFontSizeMinimum(), 5);
}

}  // namespace
