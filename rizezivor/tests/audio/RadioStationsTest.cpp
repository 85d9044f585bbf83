/*
 * Checks station lookup by id, the plain and second picture names of one station, and the reading
 * of repeat modes from their text and from their constant names. The first test changes the id of
 * a station already in the list, so lookup has to go by the id a station holds at the moment of
 * the call. The other tests use one station and the fixed set of modes, and no state passes
 * between tests.
 */
#include "rizezivor/audio/RadioStations.h"

#include "common/text/Exceptions.h"
#include "rizezivor/config/AudioRepeatMode.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::String;

TEST(RadioStationsTest, StationsAreFoundByAnIdThatIsNotBlank) {
    RadioStations stations;
    auto unnamed = stations.add(u"");
    auto first = stations.add(u"r1");
    // A repeated id is accepted and makes a second station; lookup keeps giving the one added
    // first.
    auto second = stations.add(u"r1");
    EXPECT_EQ(stations.getFromId(u"r1"), first);
    EXPECT_NE(stations.getFromId(u"r1"), second);
    EXPECT_EQ(stations.getFromId(u""), nullptr);
    EXPECT_EQ(stations.getFromId(u"  "), nullptr);
    EXPECT_EQ(stations.getFromId(String()), nullptr);
    EXPECT_EQ(stations.getFromId(u"R1"), nullptr);
    unnamed->setId(u"r0");
    EXPECT_EQ(stations.getFromId(u"r0"), unnamed);
}

TEST(RadioStationsTest, PictureNamesPlainAndObfuscated) {
    RadioStation station(u"r1");
    EXPECT_FALSE(station.hasName());
    EXPECT_FALSE(station.hasStreamUrl());
    station.setImageFilename(u"radio.png");
    EXPECT_EQ(station.getImageFilename(), u"radio.png");
    EXPECT_TRUE(station.getImageFilename(true).isNull());
    station.setImageFilename(u"x7f2", true);
    EXPECT_EQ(station.getImageFilename(true), u"x7f2");
    EXPECT_EQ(station.getImageFilename(false), u"radio.png");
    // The second name set above does not make up for a blank plain name.
    station.setImageFilename(u" ");
    EXPECT_FALSE(station.hasImageFilename()) << "only the plain name counts";
}

TEST(RadioStationsTest, RepeatModesByTextAndByName) {
    EXPECT_EQ(AudioRepeatMode::fromString(u"repeat-page"), AudioRepeatMode::REPEAT_PAGE);
    for (const char16_t* other : {u"REPEAT-PAGE", u"repeat_page", u"REPEAT_PAGE"}) {
        EXPECT_FALSE(AudioRepeatMode::fromString(other).has_value()) << String(other).toUtf8();
    }
    // No match, null text included, is an empty optional here, while valueOf throws for an unknown
    // name.
    EXPECT_FALSE(AudioRepeatMode::fromString(String()).has_value());
    EXPECT_EQ(AudioRepeatMode::valueOf("REPEAT_PAGE"), AudioRepeatMode::REPEAT_PAGE);
    EXPECT_THROW(AudioRepeatMode::valueOf("repeat-page"), common::InvalidArgumentException);
    ASSERT_EQ(AudioRepeatMode::values().size(), 4u);
    EXPECT_EQ(AudioRepeatMode::values()[3].getText(), u"repeat-selection");
    EXPECT_EQ(AudioRepeatMode::REPEAT_OFF_STOP_AT_END_OF_PAGE.ordinal(), 1);
}

} // namespace
} // namespace rizezivor
