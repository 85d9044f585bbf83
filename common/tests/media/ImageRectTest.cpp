#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/media/ImageTransform.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace common {
namespace {

enum class Outcome { Rect, WrongCount, NotANumber };

TEST(ImageRectTest, StrictReaderCountsPiecesAndRefusesCommas) {
    struct Case {
        const char16_t* text;
        Outcome outcome;
        ImageRect rect;
    };
    const ImageRect none(0, 0, 0, 0);
    const Case cases[] = {
        {u"  0 0.5\t1 1 ", Outcome::Rect, ImageRect(0, 0.5f, 1, 1)},
        {u"0\n0\r\n1   1", Outcome::Rect, ImageRect(0, 0, 1, 1)},
        {u"-0.25 2 1e-1 .5", Outcome::Rect, ImageRect(-0.25f, 2, 0.1f, 0.5f)},
        {u"0 0 1", Outcome::WrongCount, none},
        {u"0 0 1 1 1", Outcome::WrongCount, none},
        {u"", Outcome::WrongCount, none},
        {u"   ", Outcome::WrongCount, none},
        {nullptr, Outcome::WrongCount, none},
        {u"0,5 0 1 1", Outcome::NotANumber, none},
        {u"0 x 1 1", Outcome::NotANumber, none},
    };
    for (const Case& c : cases) {
        const String text(c.text);
        SCOPED_TRACE(text.isNull() ? std::string("null") : text.toUtf8());
        switch (c.outcome) {
        case Outcome::Rect:
            EXPECT_EQ(ImageRect(text), c.rect);
            EXPECT_EQ(ImageRect::fromString(text), c.rect);
            break;
        case Outcome::WrongCount:
            try {
                ImageRect rect(text);
                ADD_FAILURE() << "read " << rect.getAsString();
            } catch (const InvalidArgumentException& error) {
                EXPECT_EQ(std::string(error.what()),
                          "ImageRect must contain four values: " + (text.isNull() ? std::string("null") : text.toUtf8()));
            }
            EXPECT_FALSE(ImageRect::fromString(text).has_value());
            break;
        case Outcome::NotANumber:
            EXPECT_THROW(ImageRect{text}, NumberFormatException);
            EXPECT_FALSE(ImageRect::fromString(text).has_value());
            break;
        }
    }
}

TEST(ImageRectTest, LenientReaderSplitsAtSingleSpacesAndReadsCommas) {
    auto rect = ImageMotion::getRectFromString(String(u"0,5 0 1 1"));
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, ImageRect(0.5f, 0, 1, 1));
    ASSERT_TRUE(ImageMotion::getRectFromString(String(u"0 0 1 1 ")));
    EXPECT_FALSE(ImageMotion::getRectFromString(String(u"0 0 1")));
    EXPECT_FALSE(ImageMotion::getRectFromString(String(u"")));
    EXPECT_FALSE(ImageMotion::getRectFromString(String()));
    EXPECT_THROW(ImageMotion::getRectFromString(String(u"0  0 1 1")), NumberFormatException);
    EXPECT_THROW(ImageMotion::getRectFromString(String(u"0 0 1 one")), NumberFormatException);
}

TEST(ImageRectTest, TextFormWritesWholeNumbersAsIntegersAndOthersWithThreeDecimalsHalfUp) {
    struct Case {
        double value;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"0"},
        {1, u"1"},
        {-2, u"-2"},
        {0.25, u"0.250"},
        {static_cast<double>(0.1f), u"0.100"},
        {static_cast<double>(-0.05f), u"-0.050"},
        // An exact half in the fourth decimal goes up, not to the even digit.
        {0.0625, u"0.063"},
        {-0.0625, u"-0.063"},
        {0.9995, u"1.000"},
        // Whole numbers of any size are integers, up to the 64-bit range.
        {5e9, u"5000000000"},
        {-4294967296.0, u"-4294967296"},
        {1e20, u"100000000000000000000.000"},
        {std::numeric_limits<double>::quiet_NaN(), u"NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(ImageRect::fmt(c.value), c.text) << c.value;
    EXPECT_EQ(ImageRect(0, 0, 1, 1).getAsString(), u"0 0 1 1");
    EXPECT_EQ(ImageRect(0.5f, 0, 0.5f, 1).getAsString(), u"0.500 0 0.500 1");
    EXPECT_EQ(ImageRect(0.1f, 0.25f, 0.5f, 0.5f).toString(), u"0.100 0.250 0.500 0.500");
}

TEST(ImageRectTest, EqualityMarginsAndCopies) {
    EXPECT_EQ(ImageRect(String(u"0 0 1 1")), ImageRect(String(u"0.000 0 1.0 1")));
    EXPECT_FALSE(ImageRect(0, 0, 1, 1) == ImageRect(-0.0f, 0, 1, 1));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(ImageRect(nan, 0, 1, 1), ImageRect(nan, 0, 1, 1));
    EXPECT_FLOAT_EQ(ImageRect(0.25f, 0, 0.5f, 1).getRightMargin(), 0.25f);
    EXPECT_FLOAT_EQ(ImageRect(0, 0.5f, 1, 0.25f).getBottomMargin(), 0.25f);
    EXPECT_EQ(ImageRect(0, 0, 1, 1).getRightMargin(), 0.0f);
    const ImageRect original(0.1f, 0.2f, 0.3f, 0.4f);
    EXPECT_EQ(original.copy(), original);
}

TEST(ImageRectTest, MotionsFromTextsAreCustomEvenWhenATextGivesNoRectangle) {
    ImageMotion motion(String(u""), String(u"0 0 1 1"));
    EXPECT_EQ(motion.getMotionType(), ImageMotionType::CUSTOM);
    EXPECT_FALSE(motion.hasStartRect());
    ASSERT_TRUE(motion.hasEndRect());
    EXPECT_EQ(*motion.getEndRect(), ImageRect(0, 0, 1, 1));

    ImageMotion later;
    later.setStartRect(String(u"0.5 0.5 0.5 0.5"));
    EXPECT_EQ(later.getMotionType(), ImageMotionType::CUSTOM);
    EXPECT_EQ(later.getStartRect()->getLeft(), 0.5f);
    later.setMotionType(ImageMotionType::NONE);
    EXPECT_EQ(later.getMotionType(), ImageMotionType::NONE);
    EXPECT_FALSE(ImageMotionType::fromString(String(u"Custom")).has_value());

    ImageTransform transform;
    EXPECT_TRUE(transform.getFilename().isNull());
    EXPECT_EQ(transform.getRotation(), 0.0);
    transform.setRotation(90.5);
    EXPECT_EQ(transform.getRotation(), 90.5);
}

} // namespace
} // namespace common
