#include "RecordingFormatDelegate.h"

#include "imprint/panels/ColourPanels.h"

#include <gtest/gtest.h>

namespace {

using imprint::ColourFilterPanel;
using imprint::ColourPanel;
using Lines = std::vector<std::string>;

TEST(ColourPanelsTest, TextAndWordColoursGoWhereTheyBelong) {
    imprinttest::RecordingFormatDelegate editor;
    ColourPanel text(editor, ColourPanel::Target::text), word(editor, ColourPanel::Target::word);
    text.layoutPass();
    EXPECT_EQ(text.selected(), ColourPanel::Choice::white);
    text.handleBlackButtonTap();
    text.layoutPass();
    EXPECT_EQ(text.selected(), ColourPanel::Choice::black) << "a later layout pass keeps the chosen button";
    text.pickedColor({0x7c / 255.0, 0xb5 / 255.0, 0x5d / 255.0, 1});
    EXPECT_EQ(text.selected(), ColourPanel::Choice::custom);
    text.handleOpacitySliderValueChanged(1);
    text.handleOpacitySliderValueChanged(0.5f);
    word.handleWhiteButtonTap();
    word.pickedColor({1, 0, 0, 1});
    word.handleOpacitySliderValueChanged(0.3f);
    word.upperCasePressed();
    word.lowerCasePressed();
    text.upperCasePressed();
    EXPECT_EQ(editor.taken(), (Lines{"style both color black", "style both color #7CB55D", "style both opacity 1.0",
                                     "style both opacity 0.5", "word color white", "word color #FF0000",
                                     "word opacity 0.3", "case upper", "case lower"}));
}

TEST(ColourPanelsTest, FilterSlidersKeepWhatThePictureHas) {
    imprinttest::RecordingFormatDelegate editor;
    ColourFilterPanel filters(editor);
    filters.layoutPass();
    EXPECT_EQ(filters.saturationSlider(), 1);
    struct Case {
        float slider, sent;
    };
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.5f}, Case{1, 1}, Case{1.5f, 5.5f}, Case{2, 10}}) {
        EXPECT_FLOAT_EQ(ColourFilterPanel::mappedSaturation(c.slider), c.sent) << c.slider;
    }
    filters.brightnessSliderValueChanged(-0.25f);
    filters.contrastSliderValueChanged(1.25f);
    filters.saturationSliderValueChanged(2);
    filters.layoutPass();
    EXPECT_EQ(editor.taken(), (Lines{"brightness -0.250000", "contrast 1.250000", "saturation 10.000000"}));
    EXPECT_EQ(filters.brightnessSlider(), -0.25f) << "a later layout pass does not put the sliders back";
    EXPECT_EQ(filters.saturationSlider(), 2);
    EXPECT_EQ(ColourPanel::decimal(0.1f), u"0.1");
    EXPECT_EQ(ColourPanel::decimal(120), u"120.0");
}

}  // namespace
