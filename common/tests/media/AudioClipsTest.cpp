/*
 * Checks how a clip list finds a clip by file name: each test fills its own list, looks names up
 * and compares the result with the pointer addAudioClip gave back. Folder, extension and case play
 * no part in a match, and percent escapes are decoded. Found clips stay in a cache, so the order
 * of lookup, rename and clearCache matters.
 */
#include "common/media/AudioClips.h"

#include <gtest/gtest.h>

using common::AudioClips;
using common::String;

TEST(AudioClipsTest, LookupComparesBaseNamesIgnoringCase) {
    AudioClips clips;
    auto intro = clips.addAudioClip(String(u"audio/Intro.mp3"));
    auto outro = clips.addAudioClip(String(u"Outro.mp3"));
    auto hidden = clips.addAudioClip(String(u"plain.mp3"));
    // The clip was added as plain.mp3; the name given with the flag must be found by the lookup
    // too.
    hidden->setFilename(String(u"x7f3a.mp3"), true);

    EXPECT_EQ(clips.getAudioClipForFilename(String(u"intro.MP3")), intro);
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"other/OUTRO")), outro);
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"x7f3a")), hidden);
    // Decoded, this is "Intro Song", and sharing its beginning with Intro is not enough for a
    // match.
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"Intro%20Song.mp3")), nullptr);
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"")), nullptr);
    EXPECT_EQ(clips.getAudioClipForFilename(String()), nullptr);
    EXPECT_TRUE(clips.hasAudioClipFilename(String(u"Intro")));
    EXPECT_FALSE(clips.hasAudioClipFilename(String(u"Missing")));
}

TEST(AudioClipsTest, DecodedNamesFindClipsWithSpacesAndLetters) {
    AudioClips clips;
    auto song = clips.addAudioClip(String(u"Intro Song.mp3"));
    auto accented = clips.addAudioClip(String(u"Caf\u00e9.mp3"));
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"Intro%20Song.mp3")), song);
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"Intro+Song.mp3")), song);
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"caf%C3%A9.mp3")), accented);
}

TEST(AudioClipsTest, CacheHoldsFoundClipsUntilCleared) {
    AudioClips clips;
    auto clip = clips.addAudioClip(String(u"bell.mp3"));
    // Fills the cache under bell.mp3; without this lookup the rename below would already make the
    // name unfindable.
    ASSERT_EQ(clips.getAudioClipForFilename(String(u"bell.mp3")), clip);
    clip->setFilename(String(u"gong.mp3"));
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"bell.mp3")), clip); // answered from the cache
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"BELL.mp3")), nullptr); // another key scans again
    clips.clearCache();
    EXPECT_EQ(clips.getAudioClipForFilename(String(u"bell.mp3")), nullptr);
    EXPECT_EQ(clips.size(), 1); // the clips stay
}

TEST(AudioClipsTest, DecodeUtf8Url) {
    // One broken escape leaves the whole text alone: in %41%4 the valid %41 is not decoded either,
    // and in %zz+x the plus stays.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"a+b%20c", u"a b c"},
        {u"%E2%82%AC", u"\u20ac"},
        {u"%e2%82%ac", u"\u20ac"},
        {u"caf\u00e9%21", u"caf\u00e9!"}, // characters outside escapes stay as they are
        {u"100%", u"100%"},               // broken escapes: unchanged
        {u"%2", u"%2"},
        {u"%zz+x", u"%zz+x"},
        {u"%41%4", u"%41%4"},
        {u"%FF", u"\ufffd"}, // a byte that is no UTF-8 becomes the replacement character
        {u"  ", u""},
        {nullptr, u""},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(AudioClips::decodeUtf8Url(String(text)), String(expected)) << String(text);
    }
}
