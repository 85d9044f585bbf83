#include "RecordingFormatDelegate.h"

#include "imprint/panels/AlignmentPanel.h"
#include "imprint/panels/ExtrasPanel.h"
#include "imprint/panels/TextShadowPanel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using imprint::AlignmentPanel;
using imprint::TextShadowPanel;
using Lines = std::vector<std::string>;

class GeometryPanelsTest : public testing::Test {
protected:
    void SetUp() override {
        alignment.setImageWidth(320);
        alignment.layoutPass();
    }
    imprinttest::RecordingFormatDelegate editor;
    AlignmentPanel alignment{editor};
};

TEST_F(GeometryPanelsTest, TheBlockStartsCentredAtThreeQuartersOfThePicture) {
    EXPECT_EQ(alignment.getDivWidth(), 240);
    EXPECT_EQ(alignment.textWidthSliderMinimum(), 100);
    EXPECT_EQ(alignment.textWidthSliderMaximum(), 320);
    EXPECT_EQ(alignment.textWidthSliderValue(), 240);
    EXPECT_EQ(alignment.lineSpacingSliderValue(), 30);
    EXPECT_TRUE(alignment.buttons().isSelected(AlignmentPanel::kCentreTag));
    EXPECT_TRUE(editor.taken().empty()) << "setting up sends nothing";
}

TEST_F(GeometryPanelsTest, MovesAreClampedInsideThePicture) {
    struct Step {
        std::function<void()> act;
        Lines sent;
        std::int64_t left, top, width;
    };
    const Step steps[] = {
        {[&] { alignment.setDivLeftMargin(500); }, {"body margin-left 80px"}, 40, 0, 240},
        {[&] { alignment.setDivLeftMargin(-500); }, {"body margin-left 0px"}, -40, 0, 240},
        {[&] { alignment.setDivLeftMargin(20); }, {"body margin-left 60px"}, 20, 0, 240},
        {[&] { alignment.setDivWidth(1000); }, {"style div max-width 300", "body margin-left 30px"}, 20, 0, 300},
        {[&] { alignment.setDivTopMargin(-5); }, {}, 20, 0, 300},
        {[&] { editor.height = 100; alignment.setDivTopMargin(500); }, {"body margin-top 220px"}, 20, 220, 300},
        // The block taller than the room left: at most the current margin.
        {[&] { editor.height = 600; alignment.setDivTopMargin(300); }, {"body margin-top 220px"}, 20, 220, 300},
        {[&] { editor.height = 319; alignment.setDivTopMarginCenter(); }, {}, 20, 0, 300},
        {[&] { editor.height = 100; alignment.setDivTopMarginCenter(); }, {"body margin-top 110px"}, 20, 110, 300},
        {[&] { alignment.setLineHeightFromFontSize(20); }, {"style both line-height 30px"}, 20, 110, 300},
        {[&] { alignment.handleJustificationButtonTap(AlignmentPanel::kRightTag); }, {"style both text-align right"}, 20,
         110, 300},
        {[&] { alignment.lineSpacingValueChanged(41.9); }, {"style both line-height 41px"}, 20, 110, 300},
        {[&] { alignment.textWidthValueChanged(200.7); }, {"style div max-width 200", "body margin-left 80px"}, 20, 110,
         200},
    };
    int number = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++number);
        step.act();
        EXPECT_EQ(editor.taken(), step.sent);
        EXPECT_EQ(alignment.getDivLeftMargin(), step.left);
        EXPECT_EQ(alignment.getDivTopMargin(), step.top);
        EXPECT_EQ(alignment.getDivWidth(), step.width);
    }
    EXPECT_TRUE(alignment.buttons().isSelected(AlignmentPanel::kRightTag));
}

// A layout pass after the reader moved the block (a resized window, a panel brought forward)
// must not put the geometry back to its start while the page keeps the moved block: a later
// drag would then start from 0 and the text jump.
TEST_F(GeometryPanelsTest, LaterLayoutPassesKeepWhatTheReaderSet) {
    alignment.setDivLeftMargin(30);
    alignment.setDivWidth(200);
    alignment.handleJustificationButtonTap(AlignmentPanel::kLeftTag);
    alignment.setLineHeightFromFontSize(40);
    editor.taken();
    alignment.layoutPass();
    EXPECT_EQ(alignment.getDivLeftMargin(), 30);
    EXPECT_EQ(alignment.getDivWidth(), 200);
    EXPECT_EQ(alignment.lineSpacingSliderValue(), 50);
    EXPECT_TRUE(alignment.buttons().isSelected(AlignmentPanel::kLeftTag));
    EXPECT_TRUE(editor.taken().empty());
}

TEST_F(GeometryPanelsTest, ShadowsAndGlowsFollowTheSelectedButton) {
    TextShadowPanel shadow(editor);
    shadow.layoutPass();
    EXPECT_TRUE(shadow.buttons().isSelected(TextShadowPanel::kShadowTag));
    EXPECT_EQ(shadow.sliderValue(), 2);
    shadow.resizeSliderValueChanged(4.6);
    shadow.glowButtonPressed();
    shadow.resizeSliderValueChanged(7);
    shadow.noShadowButtonPressed(100);
    shadow.resizeSliderValueChanged(9);
    shadow.shadowButtonPressed();
    shadow.layoutPass();
    EXPECT_EQ(editor.taken(), (Lines{"style both text-shadow 4px 4px 4px #111111", "style both text-shadow 0px 0px 4px #111111",
                                     "style both text-shadow 0px 0px 7px #111111", "style both text-shadow 0px 0px 0px #333333",
                                     "style both text-shadow 9px 9px 9px #111111"}))
        << "the strength with no shadow selected sends nothing";
    EXPECT_EQ(shadow.sliderValue(), 9) << "a later layout pass keeps the strength";
}

TEST_F(GeometryPanelsTest, TheExtrasSliderSendsEachBlurAndNoBlurForNonsense) {
    imprint::ExtrasPanel extras(editor);
    extras.layoutPass();
    EXPECT_TRUE(editor.taken().empty()) << "the start value is the layout file's; nothing is sent";
    struct Case {
        double slider;
        const char* sent;
    };
    const Case cases[] = {{4.5, "blur 4.500000"}, {0, "blur 0.000000"}, {20, "blur 20.000000"}, {-3, "blur 0.000000"},
                          {std::nan(""), "blur 0.000000"}, {INFINITY, "blur 0.000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.slider);
        extras.handleBlurSliderValueChanged(c.slider);
        EXPECT_EQ(editor.taken(), (Lines{c.sent}));
    }
    extras.handleBlurSliderValueChanged(6);
    extras.layoutPass();
    EXPECT_EQ(extras.blurSliderValue(), 6) << "a later layout pass keeps the reader's blur";
    EXPECT_EQ(editor.taken(), (Lines{"blur 6.000000"}));
}

}  // namespace
