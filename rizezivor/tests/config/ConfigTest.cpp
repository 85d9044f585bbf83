#include "rizezivor/config/Config.h"

#include "common/features/Features.h"
#include "common/lang/Create.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(ConfigTest, EditionFlag) {
    EXPECT_TRUE(common::create<Config>(common::TomewrightProgram::QELMO)->isQelmo());
    EXPECT_TRUE(common::create<Config>(std::nullopt)->isQelmo());
    auto reading = common::create<Config>(common::TomewrightProgram::TOLVE);
    EXPECT_TRUE(reading->isTolve());
    reading->setProgram(common::TomewrightProgram::MIWEN);
    EXPECT_TRUE(reading->isQelmo());
}

TEST(ConfigTest, FontSizeLimitsFromFeatures) {
    auto config = common::create<Config>(common::TomewrightProgram::QELMO);
    EXPECT_EQ(config->getMinFontSize(), Config::MIN_FONT_SIZE);
    EXPECT_EQ(config->getMaxFontSize(), Config::MAX_FONT_SIZE);
    config->getFeatures().addOrModify(u"text-size-max", u"40");
    EXPECT_EQ(config->getMaxFontSize(), 40);
}

TEST(ConfigTest, StartReference) {
    struct Case {
        const char16_t* value;
        const char16_t* bookId;
        int chapter;
    };
    const Case cases[] = {
        {u"JHN.3", u"JHN", 3},   {u"1JN.5", u"1JN", 5}, {u"JHN.3.16", u"JHN", 3},
        {u"JHN.", u"JHN", -1},   {u"  ", nullptr, -1},  {u"", nullptr, -1},
        {u"REV.22", u"REV", 22},
    };
    for (const Case& c : cases) {
        auto config = common::create<Config>(common::TomewrightProgram::QELMO);
        config->getFeatures().addOrModify(u"start-at-reference", String(c.value));
        EXPECT_EQ(config->getStartBookId(), String(c.bookId)) << String(c.value).toUtf8();
        EXPECT_EQ(config->getStartChapterNumber(), c.chapter) << String(c.value).toUtf8();
    }
    auto without = common::create<Config>(common::TomewrightProgram::QELMO);
    EXPECT_TRUE(without->getStartBookId().isNull());
}

} // namespace
} // namespace rizezivor
