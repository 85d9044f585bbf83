/*
 * Checks one audio file record: its defaults, its two file names, the values worked out from names
 * and ids, its download date and the hand-off to a visitor. The source type follows from the
 * source id and the DAM id from the file name, where an id once found is kept, so the order of
 * setter and getter calls matters. The visit test runs a record through a scripted visitor and
 * collects log lines through a sink it installs for the time of the test.
 */
#include "common/media/AudioFileInfo.h"

#include "common/dates/DateUtils.h"
#include "common/lang/Log.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using common::AudioFileInfo;
using common::AudioSourceType;
using common::String;

TEST(AudioFileInfoTest, NewRecordDefaults) {
    AudioFileInfo info;
    // The id and the DAM id start null while the source id starts empty; String keeps these two
    // states apart.
    EXPECT_TRUE(info.getId().isNull());
    EXPECT_FALSE(info.hasId());
    EXPECT_EQ(info.getAudioSourceId(), u"");
    EXPECT_EQ(info.getVolume(), 100);
    EXPECT_FALSE(info.hasAudioFileSize());
    EXPECT_FALSE(info.hasDuration());
    EXPECT_FALSE(info.isFound());
    EXPECT_FALSE(info.hasDateDownloaded());
    EXPECT_EQ(info.getAudioSourceType(), AudioSourceType::NONE);
    EXPECT_EQ(info.getFileType(), common::FileType::NONE);
    EXPECT_TRUE(info.getDamId().isNull());
}

TEST(AudioFileInfoTest, SizeVolumeAndNames) {
    AudioFileInfo info;
    // Kilobytes of 1024 bytes, rounded down: 1536 / 1024 gives 1, and 1023 gives 0.
    const std::pair<std::int64_t, std::int64_t> kb[] = {{1023, 0}, {1536, 1}, {2048, 2}};
    for (auto [bytes, expected] : kb) {
        info.setAudioFileSize(bytes);
        EXPECT_EQ(info.getAudioFileSizeKb(), expected) << bytes;
    }
    // Only the upper end is limited: 150 becomes 100, but -5 is kept as given.
    info.setVolume(150);
    EXPECT_EQ(info.getVolume(), 100);
    info.setVolume(-5);
    EXPECT_EQ(info.getVolume(), -5);

    info.setFilename(String(u"B01.mp3"));
    // The flag sends this name to a slot of its own, so B01.mp3 survives and getFilename picks
    // between the two by the same flag.
    info.setFilename(String(u"x7f3a.mp3"), true);
    EXPECT_EQ(info.getFilename(false), u"B01.mp3");
    EXPECT_EQ(info.getFilename(true), u"x7f3a.mp3");
    EXPECT_EQ(info.getFileType(), common::FileType::MEDIA_MP3);
    info.clearObfuscatedFilename();
    EXPECT_FALSE(info.hasObfuscatedFilename());
}

TEST(AudioFileInfoTest, SourceTypeFromTheIdsFirstLetter) {
    // The letter must be lower case: a1 gives ASSETS, but A1 gives no type (nullopt), as does the
    // unknown letter x. An empty id is a different case and gives the real value NONE.
    const std::pair<const char16_t*, std::optional<AudioSourceType>> cases[] = {
        {u"a1", AudioSourceType::ASSETS}, {u"h2", AudioSourceType::VOZO}, {u"", AudioSourceType::NONE},
        {u"x1", std::nullopt},             {u"A1", std::nullopt},
    };
    for (const auto& [id, type] : cases) {
        AudioFileInfo info;
        info.setAudioSourceId(String(id));
        EXPECT_EQ(info.getAudioSourceType(), type) << String(id);
    }
    AudioFileInfo info;
    info.setAudioSourceId(String());
    EXPECT_EQ(info.getAudioSourceType(), AudioSourceType::NONE);
}

TEST(AudioFileInfoTest, DamIdFromTheFileName) {
    // The id may lead the base name or follow other text, and it keeps its case and its ending, as
    // in XYZQRSN1DA16. Its seventh letter matters: N, O and P pass here and X does not. So does
    // the digit before DA, where 1 and 2 pass and 3 does not. A nullptr stands for a null id, not
    // an empty one.
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"audio/B01_01_Intro_XYZQRSN2DA.mp3", u"XYZQRSN2DA"},
        {u"XYZQRSN1DA16.mp3", u"XYZQRSN1DA16"},
        {u"xyzqrso2da-opus16.webm", u"xyzqrso2da-opus16"},
        {u"C:\\audio\\ABCDEFP1DA_B01.mp3", u"ABCDEFP1DA"},
        {u"XYZQRSX2DA.mp3", nullptr},
        {u"XYZQRSN3DA.mp3", nullptr},
        {u"", nullptr},
    };
    for (const auto& [filename, damId] : cases) {
        AudioFileInfo info;
        info.setFilename(String(filename));
        EXPECT_EQ(info.getDamId(), String(damId)) << String(filename);
    }
}

TEST(AudioFileInfoTest, DamIdIsKeptOnceFoundAndSearchedAgainWhileAbsent) {
    AudioFileInfo info;
    info.setFilename(String(u"intro.mp3"), true); // the obfuscated name is never searched
    info.setFilename(String(u"intro.mp3"));
    // This miss must not be remembered as the answer, or the next file name would go unsearched.
    EXPECT_TRUE(info.getDamId().isNull());
    info.setFilename(String(u"XYZQRSN1DA.mp3"));
    EXPECT_EQ(info.getDamId(), u"XYZQRSN1DA");
    info.setFilename(String(u"ABCDEFN2DA.mp3"));
    EXPECT_EQ(info.getDamId(), u"XYZQRSN1DA");

    AudioFileInfo renamed; // a name given through the flagged setter is searched again too
    renamed.setFilename(String(u"intro.mp3"));
    EXPECT_TRUE(renamed.getDamId().isNull());
    renamed.setFilename(String(u"x7f3a.mp3"), true);
    EXPECT_TRUE(renamed.getDamId().isNull());
    renamed.setFilename(String(u"B01_XYZQRSP2DA.mp3"), false);
    EXPECT_EQ(renamed.getDamId(), u"XYZQRSP2DA");
}

TEST(AudioFileInfoTest, ServiceAudioTypeAndFilesetId) {
    AudioFileInfo drama;
    drama.setFilename(String(u"xyzqrso2da-opus16.webm"));
    // Both types rest on the id found in the file name: xyzqrso2da-opus16 gives audio_drama,
    // XYZQRSN1DA16 gives audio, and a record without an id gives null.
    EXPECT_EQ(drama.getDBPAudioType(), u"audio_drama");
    AudioFileInfo plain;
    plain.setFilename(String(u"XYZQRSN1DA16.mp3"));
    EXPECT_EQ(plain.getDBPAudioType(), u"audio");
    EXPECT_EQ(plain.getDBPFilesetId(String(u"OPUS"), String(u"16")), u"XYZQRSN1DA-opus16");
    AudioFileInfo none;
    EXPECT_TRUE(none.getDBPAudioType().isNull());
    EXPECT_TRUE(none.getDBPFilesetId(String(u"opus"), String(u"16")).isNull());

    struct Case {
        const char16_t *damId, *codec, *bitrate, *expected;
    };
    // The first ten characters are the base, and only opus with a bitrate adds an ending, whatever
    // the codec's case. XYZQRSN2DA16 with OPUS and 16 loses its own 16 and becomes
    // XYZQRSN2DA-opus16; with mp3 it is just XYZQRSN2DA. XYZQRSN2D has nine characters, too few
    // for a base, so it gives null like a blank or null id.
    const Case cases[] = {
        {u"XYZQRSN2DA16", u"OPUS", u"16", u"XYZQRSN2DA-opus16"},
        {u"XYZQRSN2DA16", u"mp3", u"64", u"XYZQRSN2DA"},
        {u"XYZQRSN2DA16", u"MP3", u"64", u"XYZQRSN2DA"},
        {u"XYZQRSN2DA-opus16", u"opus", u"", u"XYZQRSN2DA"},
        {u"XYZQRSN2DA", nullptr, u"16", u"XYZQRSN2DA"},
        {u"XYZQRSN2D", u"opus", u"16", nullptr},
        {u"   ", u"opus", u"16", nullptr},
        {nullptr, u"opus", u"16", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AudioFileInfo::getDBPFilesetId(String(c.damId), String(c.codec), String(c.bitrate)),
                  String(c.expected))
            << String(c.damId);
    }
}

TEST(AudioFileInfoTest, DownloadDateText) {
    AudioFileInfo info;
    info.setDateDownloaded(String(u"2021-03-04 05:06:07"));
    ASSERT_TRUE(info.hasDateDownloaded());
    auto calendar = common::DateUtils::dateToCalendar(*info.getDateDownloaded());
    // ICU calls do nothing once the status holds an error, so one status can run through all the
    // reads and be checked after the last.
    UErrorCode status = U_ZERO_ERROR;
    EXPECT_EQ(calendar->get(UCAL_YEAR, status), 2021);
    // ICU counts months from 0, so March is compared by its constant and not by 3.
    EXPECT_EQ(calendar->get(UCAL_MONTH, status), UCAL_MARCH);
    EXPECT_EQ(calendar->get(UCAL_DATE, status), 4);
    EXPECT_EQ(calendar->get(UCAL_HOUR_OF_DAY, status), 5);
    EXPECT_EQ(calendar->get(UCAL_MINUTE, status), 6);
    EXPECT_EQ(calendar->get(UCAL_SECOND, status), 7);
    ASSERT_TRUE(U_SUCCESS(status));

    // Unreadable or blank text leaves the earlier date in place; emptying the field takes
    // clearDateDownloaded.
    const auto kept = info.getDateDownloaded();
    for (const char16_t* text : {u"yesterday", u"", u"   "}) {
        info.setDateDownloaded(String(text));
        EXPECT_EQ(info.getDateDownloaded(), kept) << String(text);
        EXPECT_FALSE(AudioFileInfo::dateFromString(String(text)).has_value()) << String(text);
    }
    EXPECT_FALSE(AudioFileInfo::dateFromString(String()).has_value());
    info.clearDateDownloaded();
    EXPECT_FALSE(info.hasDateDownloaded());
}

TEST(AudioFileInfoTest, DateFormatWritesWhatItReads) {
    const auto date = AudioFileInfo::dateFromString(String(u"1999-12-31 23:59:58"));
    ASSERT_TRUE(date.has_value());
    icu::UnicodeString text;
    // UDate counts milliseconds since the epoch and the count is passed on unconverted, so the
    // date's duration must be in milliseconds too.
    AudioFileInfo::getDateFormat()->format(static_cast<UDate>(date->time_since_epoch().count()), text);
    // The buffer need not end in a null character, so the view is given its length.
    EXPECT_EQ(String(std::u16string_view(reinterpret_cast<const char16_t*>(text.getBuffer()), text.length())),
              u"1999-12-31 23:59:58");
}

namespace {

// Returns the name as it came; visit needs a resolver, but ScriptedVisitor ignores it.
class NoResolver : public common::FilePathResolver {
public:
    String getFullFilename(const String& filename) override { return filename; }
};

// A visitor whose two operations answer or raise as a test says, and that records its calls.
class ScriptedVisitor : public common::FileVisitor<AudioFileInfo> {
public:
    // Two kinds of failure, because visit treats an IOException from visitFile differently from
    // another exception.
    enum class Act { Continue, Terminate, IoFailure, OtherFailure };

    ScriptedVisitor(Act onVisit, Act onFailed) : mOnVisit(onVisit), mOnFailed(onFailed) {}

    common::FileVisitResult visitFile(AudioFileInfo& item, common::FilePathResolver&) override {
        // Recorded before act, which may throw; otherwise a failing call would be missing from the
        // count.
        calls.push_back("visitFile " + item.getFilename().toUtf8());
        return act(mOnVisit);
    }
    common::FileVisitResult visitFileFailed(AudioFileInfo&, common::FilePathResolver&,
                                            const common::IOException& failure) override {
        calls.push_back(std::string("visitFileFailed ") + failure.what());
        return act(mOnFailed);
    }

    std::vector<std::string> calls;

private:
    static common::FileVisitResult act(Act what) {
        switch (what) {
        case Act::Continue: return common::FileVisitResult::CONTINUE;
        case Act::Terminate: return common::FileVisitResult::TERMINATE;
        case Act::IoFailure: throw common::IOException("disk gone");
        case Act::OtherFailure: throw std::logic_error("bug");
        }
        // Each case above returns or throws, so this serves only a value outside the enum.
        return common::FileVisitResult::CONTINUE;
    }

    Act mOnVisit;
    Act mOnFailed;
};

} // namespace

TEST(AudioFileInfoTest, VisitHandsFailuresToTheVisitorOrTheLog) {
    using Act = ScriptedVisitor::Act;
    struct Case {
        Act onVisit, onFailed;
        common::FileVisitResult result;
        std::size_t calls;
        bool logged;
    };
    // An IOException from visitFile leads to visitFileFailed, whose answer becomes the result. A
    // logic_error skips that second call. Whatever visitFileFailed itself throws, an IOException
    // included, is not handed on again: it is logged and visit returns CONTINUE.
    const Case cases[] = {
        {Act::Terminate, Act::Continue, common::FileVisitResult::TERMINATE, 1, false},
        {Act::IoFailure, Act::Terminate, common::FileVisitResult::TERMINATE, 2, false},
        {Act::OtherFailure, Act::Terminate, common::FileVisitResult::CONTINUE, 1, true},
        {Act::IoFailure, Act::OtherFailure, common::FileVisitResult::CONTINUE, 2, true},
        {Act::IoFailure, Act::IoFailure, common::FileVisitResult::CONTINUE, 2, true},
    };
    std::vector<std::string> lines;
    common::Log::setSink([&](common::LogLevel, const std::string& line) { lines.push_back(line); });
    for (const auto& c : cases) {
        lines.clear();
        AudioFileInfo info;
        info.setFilename(String(u"a.mp3"));
        ScriptedVisitor visitor(c.onVisit, c.onFailed);
        NoResolver resolver;
        EXPECT_EQ(info.visit(visitor, resolver), c.result);
        // An assertion that stops the test, because the next lines index into calls.
        ASSERT_EQ(visitor.calls.size(), c.calls);
        EXPECT_EQ(visitor.calls[0], "visitFile a.mp3");
        if (c.calls == 2) {
            EXPECT_EQ(visitor.calls[1], "visitFileFailed disk gone");
        }
        ASSERT_EQ(lines.size(), c.logged ? 1u : 0u);
        if (c.logged) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // line's prefix.
            EXPECT_EQ(lines[0].rfind("AudioFileInfo::visit", 0), 0u) << lines[0];
        }
    }
    // The sink holds a reference to the local vector, so it is taken out before the vector goes
    // away.
    common::Log::setSink(nullptr);
}
