#include "../support/ToolRun.h"

#include "imprint/colour/ColorPicker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

namespace {

using imprint::BrightnessSlider;
using imprint::ColorPicker;

struct Receiver : imprint::ColorPickerDelegate {
    void pickedColor(const platform::Color& colour) override { reports.push_back(colour); }
    std::vector<platform::Color> reports;
};

void expectColour(const platform::Color& got, double r, double g, double b) {
    EXPECT_NEAR(got.red, r, 1e-9);
    EXPECT_NEAR(got.green, g, 1e-9);
    EXPECT_NEAR(got.blue, b, 1e-9);
    EXPECT_EQ(got.alpha, 1);
}

class ColorPickerTest : public testing::Test {
protected:
    void SetUp() override {
        field.setSize(200, 100);
        strip.setSize(30, 100);
        field.attach(&strip);
        strip.setDelegate(&receiver);
    }
    ColorPicker field;
    BrightnessSlider strip;
    Receiver receiver;
};

TEST_F(ColorPickerTest, TouchesGiveHueAcrossAndSaturationDownKeepingTheBrightness) {
    struct Case {
        double x, y;
        double r, g, b;
        double swatchX, swatchY;
    };
    const Case cases[] = {
        {-5, -5, 1, 0, 0, 0, 0},            // left of and above: hue 0, full saturation
        {250, 40, 1, 0.4, 0.4, 180, 30},    // right of the edge: hue 1, red again
        {100, 150, 1, 1, 1, 90, 80},        // below the bottom: no saturation, white
        {200.0 / 3, 0, 0, 1, 0, 200.0 / 3 - 10, 0},  // a third across: green
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        receiver.reports.clear();
        field.touch(c.x, c.y);
        ASSERT_EQ(receiver.reports.size(), 1u) << "one report per touch";
        expectColour(receiver.reports[0], c.r, c.g, c.b);
        EXPECT_NEAR(field.swatchX(), c.swatchX, 1e-9);
        EXPECT_NEAR(field.swatchY(), c.swatchY, 1e-9);
    }
    // The strip at half height: the field's next colour keeps that darkness.
    strip.touch(50);
    expectColour(receiver.reports.back(), 0, 0.5, 0);
    field.touch(0, 0);
    expectColour(receiver.reports.back(), 0.5, 0, 0);
    strip.touch(500);
    expectColour(receiver.reports.back(), 0, 0, 0);
    EXPECT_EQ(strip.swatchY(), 80) << "the swatch stays inside the strip";
    strip.touch(-3);
    expectColour(receiver.reports.back(), 1, 0, 0);
    EXPECT_EQ(strip.swatchY(), 0);
    EXPECT_EQ(strip.swatchX(), 5);
}

TEST_F(ColorPickerTest, TheFieldIsDrawnOncePerSizeAndAgreesWithColorsys) {
    field.setSize(12, 8);
    const auto first = field.field();
    field.touch(3, 3);
    EXPECT_EQ(field.field(), first) << "a touch does not draw the field again";
    EXPECT_EQ(field.fieldsDrawn(), 1);
    if (!imprinttest::ToolRun::available("/usr/bin/python3")) GTEST_SKIP() << "python3 is not installed";
    const auto reference = imprinttest::ToolRun::of(
        {"/usr/bin/python3", "-c",
         "import colorsys, struct\n"
         "w, h = 12, 8\n"
         "print(' '.join(str(round(c * 255)) for j in range(h) for i in range(w)\n"
         "      for c in colorsys.hsv_to_rgb(i / w, 1 - struct.unpack('f', struct.pack('f', j / h))[0], 1)))"});
    ASSERT_EQ(reference.status, 0) << reference.output;
    std::istringstream values(reference.output);
    for (std::size_t p = 0; p < 12 * 8; ++p) {
        for (int c = 0; c < 3; ++c) {
            int expected = -1;
            values >> expected;
            EXPECT_NEAR(first->rgba()[p * 4 + c], expected, 1) << "pixel " << p << " channel " << c;
        }
    }
    field.setSize(24, 8);
    EXPECT_NE(field.field(), first);
    EXPECT_EQ(field.fieldsDrawn(), 2) << "a new size draws once more";
    strip.setSize(4, 10);
    strip.touch(0);
    const auto drawn = strip.strip();
    ASSERT_TRUE(drawn);
    // The field's last touch: hue 0.25, saturation 0.625; green is the strongest channel.
    EXPECT_EQ(drawn->rgba()[1], 255) << "the strip's top is full brightness";
    EXPECT_EQ(drawn->rgba()[(9 * 4) * 4 + 1], 26) << "its last row is a tenth of it";
}

}  // namespace
