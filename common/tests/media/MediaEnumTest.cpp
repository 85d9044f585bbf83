/*
 * Checks the constant names, stored texts and lookups of the media enumerations. The first test
 * compares tables of name and text pairs through the enumtest helpers, and the later ones call
 * fromString, getPrefix and the kind tests directly. Two lookups are kept apart: valueOf goes by
 * constant name, while fromString goes by text and gives an empty optional for a text it does not
 * know. The tests share no state, so their order does not matter.
 */
#include "common/media/AudioSourceType.h"
#include "common/media/AudioVideoType.h"
#include "common/media/BorderPosition.h"
#include "common/media/DownloadMode.h"
#include "common/media/ImageOrientation.h"
#include "common/media/ImageResizingType.h"
#include "common/media/ImageZoomType.h"
#include "common/media/MediaAccessMethod.h"
#include "common/media/PlayPauseButtonSize.h"
#include "common/media/PlayPauseButtonStyle.h"
#include "common/media/StorageLocation.h"
#include "common/tests/appdef/TextEnumChecks.h"

#include <gtest/gtest.h>

using common::String;

TEST(MediaEnumTest, ConstantTables) {
    enumtest::expectConstants<common::AudioSourceType>({{"NONE", u"none"},
                                                        {"ASSETS", u"assets"},
                                                        {"FOLDER", u"folder"},
                                                        {"DOWNLOAD", u"download"},
                                                        {"VOZO", u"vozo"}});
    enumtest::expectConstants<common::MediaAccessMethod>(
        {{"NONE", u"none"}, {"DOWNLOAD", u"download"}, {"STREAM", u"stream"}});
    // Texts cannot be derived from the names: ALWAYS_PROMPT is "prompt" and AUTOMATIC is "auto". A
    // renamed constant must therefore keep its text, or texts written earlier would no longer be
    // found.
    enumtest::expectConstants<common::DownloadMode>(
        {{"ALWAYS_PROMPT", u"prompt"}, {"AUTOMATIC", u"auto"}, {"AUTOMATIC_IF_WIFI", u"auto-wifi"}});
    enumtest::expectConstants<common::StorageLocation>(
        {{"MEDIA_STORE", u"media-store"}, {"APP_SPECIFIC", u"app-specific"}});
    enumtest::expectConstants<common::PlayPauseButtonStyle>(
        {{"ARROW", u"arrow"}, {"FILLED_CIRCLE", u"filled-circle"}, {"OUTLINE_CIRCLE", u"outline-circle"}});
    enumtest::expectConstants<common::PlayPauseButtonSize>({{"NORMAL", u"normal"}, {"LARGE", u"large"}});
    enumtest::expectConstants<common::AudioVideoType>({{"AUDIO", u"audio"}, {"VIDEO", u"video"}});
    enumtest::expectConstants<common::ImageZoomType>(
        {{"DEFAULT", u"default"}, {"ALLOW_ZOOM", u"allow"}, {"PREVENT_ZOOM", u"prevent"}});
    enumtest::expectConstants<common::ImageResizingType>(
        {{"DEFAULT", u"default"}, {"CUSTOM_RESIZING", u"custom"}, {"PREVENT_RESIZING", u"prevent"}});
    enumtest::expectConstants<common::ImageOrientation>({{"PORTRAIT", u"portrait"}, {"LANDSCAPE", u"landscape"}});
    // "top_right" is the one text here with an underscore, while the other corners use a hyphen.
    // The spelling is part of the table, and a later test checks that "top-right" is not found.
    enumtest::expectConstants<common::BorderPosition>({{"TOP", u"top"},
                                                       {"LEFT", u"left"},
                                                       {"RIGHT", u"right"},
                                                       {"BOTTOM", u"bottom"},
                                                       {"TOP_LEFT", u"top-left"},
                                                       {"BOTTOM_LEFT", u"bottom-left"},
                                                       {"TOP_RIGHT", u"top_right"},
                                                       {"BOTTOM_RIGHT", u"bottom-right"}});
    // Both arguments are valid texts but not constant names, so a lookup by name has to refuse
    // them.
    enumtest::expectValueOfFails<common::AudioSourceType>("vozo");
    enumtest::expectValueOfFails<common::BorderPosition>("top_right");
}

TEST(MediaEnumTest, AudioSourceTypeFindsTextsAndPrefixes) {
    using T = common::AudioSourceType;
    // A lookup takes the full text or the one-letter prefix. VOZO has the prefix "h", so "h" and
    // "vozo" both find it, but "v" does not.
    const std::pair<const char16_t*, T> found[] = {
        {u"n", T::NONE}, {u"a", T::ASSETS}, {u"f", T::FOLDER}, {u"folder", T::FOLDER}, {u"d", T::DOWNLOAD},
        {u"h", T::VOZO}, {u"vozo", T::VOZO},
    };
    for (const auto& [text, type] : found) EXPECT_EQ(T::fromString(String(text)), type) << String(text);
    // The input must match as a whole and in its letter case: "a1" begins with the prefix of
    // ASSETS and still finds nothing, and neither does "F".
    for (const char16_t* text : {u"F", u"FOLDER", u"x", u"v", u"", u"a1"}) {
        EXPECT_FALSE(T::fromString(String(text)).has_value()) << String(text);
    }
    // String() is the null text, which is a different input from the empty u"" in the loop above.
    EXPECT_FALSE(T::fromString(String()).has_value());
    EXPECT_EQ(T::VOZO.getPrefix(), u"h");
    EXPECT_EQ(T::ASSETS.getPrefix(), u"a");
}

TEST(MediaEnumTest, DownloadModeReadsTheOldBooleanForm) {
    using M = common::DownloadMode;
    // "true" and "false" are accepted beside the regular texts, in lower case alone: "TRUE" and
    // "False" below find nothing.
    EXPECT_EQ(M::fromString(String(u"true")), M::AUTOMATIC);
    EXPECT_EQ(M::fromString(String(u"false")), M::ALWAYS_PROMPT);
    EXPECT_EQ(M::AUTOMATIC.getText(), u"auto"); // the boolean keys are lookup aliases only
    for (const char16_t* text : {u"TRUE", u"False", u"Auto", u""}) {
        EXPECT_FALSE(M::fromString(String(text)).has_value()) << String(text);
    }
    EXPECT_FALSE(M::fromString(String()).has_value());
}

TEST(MediaEnumTest, NullTextGivesDefaultOnlyForZoomAndResizing) {
    // Null stands for "not set" here and gives DEFAULT, but an empty text is treated as unknown:
    // ImageZoomType returns no value for u"".
    EXPECT_EQ(common::ImageZoomType::fromString(String()), common::ImageZoomType::DEFAULT);
    EXPECT_EQ(common::ImageResizingType::fromString(String()), common::ImageResizingType::DEFAULT);
    EXPECT_FALSE(common::ImageZoomType::fromString(String(u"Allow")).has_value());
    EXPECT_FALSE(common::ImageZoomType::fromString(String(u"")).has_value());
    EXPECT_FALSE(common::ImageOrientation::fromString(String()).has_value());
    EXPECT_FALSE(common::BorderPosition::fromString(String()).has_value());
    for (const char16_t* text : {u"top-right", u"Top"}) {
        EXPECT_FALSE(common::BorderPosition::fromString(String(text)).has_value()) << String(text);
    }
    // The text is "filled-circle"; underscore and hyphen are not interchangeable.
    EXPECT_FALSE(common::PlayPauseButtonStyle::fromString(String(u"filled_circle")).has_value());
    EXPECT_FALSE(common::MediaAccessMethod::fromString(String()).has_value());
}

TEST(MediaEnumTest, KindTests) {
    // The two questions about a storage location exclude each other, so the same constant is asked
    // both.
    EXPECT_TRUE(common::StorageLocation::APP_SPECIFIC.isAppSpecific());
    EXPECT_FALSE(common::StorageLocation::APP_SPECIFIC.isMediaStore());
    EXPECT_TRUE(common::StorageLocation::MEDIA_STORE.isMediaStore());
    EXPECT_TRUE(common::AudioVideoType::VIDEO.isVideo());
    EXPECT_FALSE(common::AudioVideoType::VIDEO.isAudio());
    EXPECT_TRUE(common::AudioVideoType::AUDIO.isAudio());
}
