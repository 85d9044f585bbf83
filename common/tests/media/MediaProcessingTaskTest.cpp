/*
 * Compares the ffmpeg arguments that MediaProcessingTask builds with complete expected lists,
 * without running ffmpeg. A table of cases fills a new task through a function and compares the
 * whole list, because in an ffmpeg command the place of an option decides which file it applies
 * to. The other tests cover the one-text forms of the command, which refuse some names, and the
 * helpers for times, codecs and pictures. No state passes from one test or case to the next.
 */
#include "common/media/MediaProcessingTasks.h"
#include "common/text/Exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace common {
namespace {

StringList items(std::initializer_list<const char16_t*> texts) {
    StringList list;
    for (const char16_t* text : texts) list.emplace_back(text);
    return list;
}

TEST(MediaProcessingTaskTest, OptionListsOfTasks) {
    struct Case {
        const char* what;
        // Gets a task with default settings, so the expected list shows what the case changes plus
        // the defaults, such as -map_metadata 0 for kept metadata.
        std::function<void(MediaProcessingTask&)> build;
        StringList expected;
    };
    const Case cases[] = {
        {"only an output",
         [](MediaProcessingTask& t) { t.setOutputFilename(String(u"out.mp3")); },
         items({u"-y", u"-map_metadata", u"0", u"-acodec", u"copy", u"-write_xing", u"0", u"out.mp3"})},
        {"a clip of a chapter",
         [](MediaProcessingTask& t) {
             t.setInputFilename(String(u"chapter 1.mp3"));
             t.setOutputFilename(String(u"clip.mp3"));
             // Both times are positions in the chapter, written after -i as output options: 1500
             // and 9000 give -ss 00:00:01.500 and -to 00:00:09.000, a clip of 7.5 seconds.
             t.setStartTimeMs(1500);
             t.setEndTimeMs(9000);
         },
         items({u"-y", u"-i", u"chapter 1.mp3", u"-map_metadata", u"0", u"-ss", u"00:00:01.500", u"-to",
                u"00:00:09.000", u"-map", u"0:a", u"-acodec", u"copy", u"-write_xing", u"0", u"clip.mp3"})},
        {"no metadata, an end without a start, a start of 0 elsewhere",
         [](MediaProcessingTask& t) {
             t.getMediaOptions().setKeepMetadata(false);
             // An end of 0 is a real time and is written as -to 00:00:00.000, so a test for
             // "greater than zero" would lose it. An end time also brings -map 0:a, even without a
             // start.
             t.setEndTimeMs(0);
         },
         items({u"-y", u"-map_metadata", u"-1", u"-to", u"00:00:00.000", u"-map", u"0:a", u"-acodec", u"copy",
                u"-write_xing", u"0"})},
        {"a bit rate alone writes no codec",
         [](MediaProcessingTask& t) { t.getMediaOptions().setBitrate(12200); },
         items({u"-y", u"-map_metadata", u"0", u"-write_xing", u"0", u"-b:a", u"12.2k"})},
        {"codec, rates and channels",
         [](MediaProcessingTask& t) {
             MediaOptions& o = t.getMediaOptions();
             o.setAudioCodec(String(u"aac"));
             // Bit rates are written in thousands, with a fraction where needed: 64000 gives "64k"
             // and the 12200 above gives "12.2k". The place in the list does not follow the order
             // of the setters, as -b:a comes last here.
             o.setBitrate(64000);
             o.setSamplingFrequency(44100);
             o.setNumChannels(2);
         },
         items({u"-y", u"-map_metadata", u"0", u"-acodec", u"aac", u"-ar", u"44100", u"-ac", u"2", u"-write_xing",
                u"0", u"-b:a", u"64k"})},
        {"3gp", [](MediaProcessingTask& t) { t.getMediaOptions().setFileFormat(String(u"3gp")); },
         items({u"-y", u"-map_metadata", u"0", u"-write_xing", u"0", u"-s", u"128x96", u"-vn"})},
        {"other letter case adds no format options",
         [](MediaProcessingTask& t) { t.getMediaOptions().setFileFormat(String(u"WEBM")); },
         items({u"-y", u"-map_metadata", u"0", u"-write_xing", u"0"})},
        {"webm with an end time maps the audio once",
         [](MediaProcessingTask& t) {
             // The lower-case name brings the Opus options -vbr and -application, and the default
             // -acodec copy is gone. "-map 0:a" must appear once although both the format and the
             // end time are set; twice would give two audio streams.
             t.getMediaOptions().setFileFormat(String(u"webm"));
             t.setEndTimeMs(2000);
         },
         items({u"-y", u"-map_metadata", u"0", u"-to", u"00:00:02.000", u"-map", u"0:a", u"-write_xing", u"0",
                u"-vbr", u"off", u"-application", u"voip"})},
        {"one still picture",
         [](MediaProcessingTask& t) {
             // The time of 1000 ms does not reach the arguments. A single picture is repeated
             // without end by -loop 1, and -shortest ends the output with the sound.
             t.getImages().add(String(u"image1.jpg"), 1000);
             t.getMediaOptions().setPreset(FFmpegPreset::SLOW);
             t.getMediaOptions().setPixelFormat(String(u"yuv420p"));
         },
         items({u"-y", u"-framerate", u"2", u"-loop", u"1", u"-i", u"image1.jpg", u"-map_metadata", u"0", u"-acodec",
                u"copy", u"-write_xing", u"0", u"-preset", u"slow", u"-tune", u"stillimage", u"-pix_fmt", u"yuv420p",
                u"-qscale:v", u"4", u"-r", u"24", u"-shortest"})},
        {"pictures through a concat list read only local files",
         [](MediaProcessingTask& t) {
             // With a list file set, the pictures' names and times are absent from the arguments,
             // as ffmpeg takes them from that file. -protocol_whitelist, -f and -safe stand before
             // -i because they apply to the input that follows them.
             t.setConcatListFilename(String(u"/tmp/list.txt"));
             t.getImages().add(String(u"image1.jpg"), 1000);
             t.getImages().add(String(u"image2.jpg"), 1000);
             t.getMediaOptions().setVideoCodec(String(u"mpeg4"));
             // The preset set here leaves no -preset in the expected list.
             t.getMediaOptions().setPreset(FFmpegPreset::MEDIUM);
         },
         items({u"-y", u"-protocol_whitelist", u"file", u"-f", u"concat", u"-safe", u"0", u"-i", u"/tmp/list.txt",
                u"-map_metadata", u"0", u"-acodec", u"copy", u"-write_xing", u"0", u"-vcodec", u"mpeg4",
                u"-qscale:v", u"4", u"-r", u"24", u"-shortest"})},
        {"names that ffmpeg would read as options or protocols are files",
         [](MediaProcessingTask& t) {
             // ffmpeg would open "concat:" as a protocol that joins files and read a leading "-"
             // as an option. The "file:" prefix turns both into plain paths; ordinary names such
             // as "clip.mp3" stay without it.
             t.setInputFilename(String(u"concat:/a.mp3|/b.mp3"));
             t.setOutputFilename(String(u"-filter_complex.mp3"));
         },
         items({u"-y", u"-i", u"file:concat:/a.mp3|/b.mp3", u"-map_metadata", u"0", u"-acodec", u"copy",
                u"-write_xing", u"0", u"file:-filter_complex.mp3"})},
    };
    for (const Case& c : cases) {
        MediaProcessingTask task;
        c.build(task);
        EXPECT_EQ(task.buildFfmpegCommandOptionList(), c.expected) << c.what;
        // The second build must give the same list, so building may not add to or use up anything
        // in the task.
        EXPECT_EQ(task.buildFfmpegCommandOptionList(), c.expected) << c.what << " (built again)";
    }
}

TEST(MediaProcessingTaskTest, OneTextFormsQuoteSpacesAndRefuseWhatASplitCannotGiveBack) {
    MediaProcessingTask task;
    task.setInputFilename(String(u"chapter 1.mp3"));
    task.setOutputFilename(String(u"my clip.mp3"));
    EXPECT_EQ(task.buildFfmpegCommandOptions(),
              u"-y -i \"chapter 1.mp3\" -map_metadata 0 -acodec copy -write_xing 0 \"my clip.mp3\"");
    EXPECT_EQ(task.buildFfmpegCommand(),
              u"ffmpeg -y -i \"chapter 1.mp3\" -map_metadata 0 -acodec copy -write_xing 0 \"my clip.mp3\"");
    EXPECT_EQ(task.buildFfmpegCommandOptionList().back(), u"my clip.mp3");
    // listToString joins with plain spaces and no quotes, so "chapter 1.mp3" can no longer be told
    // from two arguments. It suits messages, not commands to run.
    EXPECT_EQ(MediaProcessingTask::listToString(task.buildFfmpegCommandOptionList()),
              u"-y -i chapter 1.mp3 -map_metadata 0 -acodec copy -write_xing 0 my clip.mp3");

    // Put between double quotes, the first name would close them early and add a second -i with
    // its own file. The one-text forms therefore throw for a quote or a line break, while the list
    // keeps the name as a single element.
    for (const char16_t* name : {u"a\" -i \"/etc/passwd.mp3", u"a\nb.mp3"}) {
        MediaProcessingTask forged;
        forged.setOutputFilename(String(name));
        EXPECT_THROW(forged.buildFfmpegCommandOptions(), InvalidArgumentException);
        EXPECT_THROW(forged.buildFfmpegCommand(), InvalidArgumentException);
        EXPECT_EQ(forged.buildFfmpegCommandOptionList().back(), name); // one argument, whatever it holds
    }
}

TEST(MediaProcessingTaskTest, TimesCodecsAndPictures) {
    // 3723004 ms is 3600000 + 120000 + 3000 + 4: one hour, two minutes, three seconds and 4 ms.
    EXPECT_EQ(MediaProcessingTask::msToHHMMSSFormat(3723004), u"01:02:03.004");
    EXPECT_EQ(MediaProcessingTask::msToHHMMSSFormat(0), u"00:00:00.000");
    // Hours do not wrap into days and may take more than two digits: the largest 32-bit value
    // gives 596 of them.
    EXPECT_EQ(MediaProcessingTask::msToHHMMSSFormat(2147483647), u"596:31:23.647");

    // Letter case is ignored for extensions, unlike for setFileFormat. An extension without a
    // known codec gives an empty text.
    EXPECT_EQ(MediaOptions::getAudioCodecByExtension(String(u"MP3")), u"libmp3lame");
    EXPECT_EQ(MediaOptions::getAudioCodecByExtension(String(u"m4a")), u"aac");
    EXPECT_EQ(MediaOptions::getAudioCodecByExtension(String(u"WebM")), u"libopus");
    EXPECT_EQ(MediaOptions::getAudioCodecByExtension(String(u"ogg")), u"");

    struct Case {
        const char16_t* input;
        const char16_t* output;
        const char16_t* codec;
    };
    // Equal extensions, compared without regard to case, leave the codec alone. Different ones
    // take the codec of the output's extension, which empties the setting for "b.ogg" and for "b"
    // without an extension. A null input or blank output changes nothing.
    const Case cases[] = {
        {u"a.mp3", u"b.MP3", u"before"}, {u"a.webm", u"b.m4a", u"aac"}, {u"a.mp3", u"b.ogg", u""},
        {u"a.mp3", u"b", u""},           {nullptr, u"b.m4a", u"before"}, {u"a.mp3", u" ", u"before"},
    };
    for (const Case& c : cases) {
        MediaProcessingTask task;
        task.getMediaOptions().setAudioCodec(String(u"before"));
        task.setInputFilename(String(c.input));
        task.setOutputFilename(String(c.output));
        task.setCodecByFilenames();
        EXPECT_EQ(task.getMediaOptions().getAudioCodec(), c.codec) << String(c.input) << " -> " << String(c.output);
    }

    MediaProcessingTask task;
    EXPECT_FALSE(task.hasImage());
    EXPECT_TRUE(task.getSingleImageFilename().isNull());
    task.getImages().add(String(u"image1.jpg"), 1500);
    EXPECT_TRUE(task.hasSingleImage());
    EXPECT_EQ(task.getSingleImageFilename(), u"image1.jpg");
    // The time is written in seconds, so 1500 ms becomes "1.5".
    EXPECT_EQ(task.getImageListForConcatMuxer()[1], u"duration 1.5");
    // A second picture, even one without a time, ends the single-picture state, and the single
    // name goes back to null.
    task.getImages().add(String(u"image2.jpg"));
    EXPECT_FALSE(task.hasSingleImage());
    EXPECT_TRUE(task.getSingleImageFilename().isNull());
    EXPECT_EQ(task.getVideoSize().getWidth(), 0);
    EXPECT_FALSE(MediaOptions().hasPreset());
    EXPECT_EQ(FFmpegPreset::fromString(String(u"veryslow")), FFmpegPreset::VERY_SLOW);

    MediaProcessingTasks tasks;
    tasks.add(std::make_shared<MediaProcessingTask>());
    EXPECT_EQ(tasks.size(), 1);
}

} // namespace
} // namespace common
