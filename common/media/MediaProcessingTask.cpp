/*
 * Builds the ffmpeg arguments for one media task, either as a list or as one command text. Both
 * forms come from addFfmpegCommandOptions, which writes the inputs first, then metadata, times,
 * stream maps, audio and video options, and the output file last. That order matters, because
 * ffmpeg applies options to the next file named and numbers the inputs in the order given. The
 * stream maps therefore depend on which of the concat list, the single picture and the input file
 * are present.
 */
#include "common/media/MediaProcessingTask.h"

#include "common/media/MediaNumberFormat.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <cstdio>
#include <string>

namespace common {

namespace {

// An option and its value as argument items; blank ones are left out.
void addMediaOption(StringList& items, const String& option, const String& value = String(u"")) {
    // The two checks are independent, so a switch such as "-y" can go without a value and the
    // output file without an option.
    if (StringUtils::isNotBlank(option)) items.push_back(option);
    if (StringUtils::isNotBlank(value)) items.push_back(value);
}

// A file name that ffmpeg takes as a file whatever it looks like: one that starts with "-" (an
// option where it stands alone) or names a protocol before its first "/" gets "file:".
String asMediaFilePath(const String& filename) {
    const int colon = filename.indexOf(u':');
    const int slash = filename.indexOf(u'/');
    // "a:b.mp3" has a colon and no slash, so it gets the prefix; in "dir/a:b.mp3" the slash comes
    // first and the name stays as it is.
    const bool protocolLike = colon >= 0 && (slash < 0 || colon < slash);
    if (filename.startsWith(u"-") || protocolLike) return u"file:" + filename;
    return filename;
}

String decimalText(std::int32_t value) {
    return String::fromUtf8(std::to_string(value));
}

// The items in one text: values with a space in double quotes. A double quote or a control
// character cannot be given back by a split at spaces, so such a value is refused.
String joinQuotedItems(const StringList& items) {
    String text(u"");
    for (const String& item : items) {
        for (char16_t c : item) {
            if (c == u'"' || c < 0x20 || c == 0x7F) {
                throw InvalidArgumentException("an ffmpeg argument that one command text cannot carry: " +
                                               item.toUtf8());
            }
        }
        if (!text.isEmpty()) text += u' ';
        text += item.contains(u' ') ? u"\"" + item + u"\"" : item;
    }
    return text;
}

} // namespace

bool MediaProcessingTask::hasDescription() const noexcept {
    return StringUtils::isNotBlank(mDescription);
}

bool MediaProcessingTask::hasInputFilename() const noexcept {
    return StringUtils::isNotBlank(mInputFilename);
}

bool MediaProcessingTask::hasOutputFilename() const noexcept {
    return StringUtils::isNotBlank(mOutputFilename);
}

bool MediaProcessingTask::hasConcatListFilename() const noexcept {
    return StringUtils::isNotBlank(mConcatListFilename);
}

MediaImages& MediaProcessingTask::getImages() {
    // The list is created on first use, so the caller gets a reference to fill even when no
    // picture was set before.
    if (!mImages) mImages = std::make_shared<MediaImages>();
    return *mImages;
}

String MediaProcessingTask::getSingleImageFilename() const {
    // mImages may still be null, so hasSingleImage has to be asked before it is dereferenced.
    return hasSingleImage() ? mImages->get(0)->getImageFilename() : String();
}

void MediaProcessingTask::setCodecByFilenames() {
    if (!hasInputFilename() || !hasOutputFilename()) return;
    // getAudioCodecByExtension throws on null, so a missing extension is passed on as "".
    const String inputExt = StringUtils::nullToEmpty(StringUtils::getFilenameExt(mInputFilename));
    const String outputExt = StringUtils::nullToEmpty(StringUtils::getFilenameExt(mOutputFilename));
    if (!inputExt.equalsIgnoreCase(outputExt)) {
        // From "a.wav" to "b.MP3" this sets libmp3lame. An extension without a known encoder sets
        // "", which clears a codec chosen earlier; equal extensions leave the codec alone.
        mMediaOptions.setAudioCodec(MediaOptions::getAudioCodecByExtension(outputExt));
    }
}

String MediaProcessingTask::buildFfmpegCommand() const {
    StringList items{getFfmpegCommand()};
    addFfmpegCommandOptions(items);
    return joinQuotedItems(items);
}

String MediaProcessingTask::buildFfmpegCommandOptions() const {
    StringList items;
    addFfmpegCommandOptions(items);
    return joinQuotedItems(items);
}

// List items need no quoting, so a name with a double quote passes here while the two text forms
// refuse it with an exception.
StringList MediaProcessingTask::buildFfmpegCommandOptionList() const {
    StringList items;
    addFfmpegCommandOptions(items);
    return items;
}

// Items are joined as they are, without the quotes and checks of joinQuotedItems, so an item with
// a space cannot be told from two items.
String MediaProcessingTask::listToString(const StringList& list) {
    String text(u"");
    for (const String& item : list) {
        if (!text.isEmpty()) text += u' ';
        text += item;
    }
    return text;
}

String MediaProcessingTask::msToHHMMSSFormat(std::int32_t ms) {
    // 3723004 ms gives 3723 seconds, 62 minutes and 1 hour; taking off the larger units leaves
    // "01:02:03.004".
    const std::int64_t totalSeconds = ms / 1000;
    const std::int64_t totalMinutes = totalSeconds / 60;
    const std::int64_t hours = totalMinutes / 60;
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld.%03lld", static_cast<long long>(hours),
                  static_cast<long long>(totalMinutes - 60 * hours), static_cast<long long>(totalSeconds - 60 * totalMinutes),
                  static_cast<long long>(ms - 1000 * totalSeconds));
    return String::fromUtf8(buffer);
}

void MediaProcessingTask::addFfmpegCommandOptions(StringList& items) const {
    addMediaOption(items, String(u"-y"));
    if (hasConcatListFilename()) {
        // These options must stand before the list's "-i" to apply to it. The list may open its
        // entries through the file protocol only, and "-safe 0" lets it name absolute paths.
        addMediaOption(items, String(u"-protocol_whitelist"), String(u"file"));
        addMediaOption(items, String(u"-f"), String(u"concat"));
        addMediaOption(items, String(u"-safe"), String(u"0"));
        addMediaOption(items, String(u"-i"), asMediaFilePath(mConcatListFilename));
    }
    if (hasSingleImage()) {
        addMediaOption(items, String(u"-framerate"), String(u"2"));
        // The picture is repeated without end as a video input; "-shortest" in addVideoOptions is
        // what stops the output.
        addMediaOption(items, String(u"-loop"), String(u"1"));
        addMediaOption(items, String(u"-i"), asMediaFilePath(getSingleImageFilename()));
    }
    if (hasInputFilename()) addMediaOption(items, String(u"-i"), asMediaFilePath(mInputFilename));
    // "0" copies the metadata of the first input, "-1" copies none.
    addMediaOption(items, String(u"-map_metadata"), String(mMediaOptions.isKeepMetadata() ? u"0" : u"-1"));
    // A negative time means not set, so 0 is a real time and is written. Standing after the
    // inputs, "-ss" and "-to" act on the output.
    if (mStartTimeMs >= 0) addMediaOption(items, String(u"-ss"), getStartTimeAsString());
    if (mEndTimeMs >= 0) {
        addMediaOption(items, String(u"-to"), getEndTimeAsString());
        addAudioMap(items);
    }
    addAudioOptions(items);
    addVideoOptions(items);
    if (hasOutputFilename()) addMediaOption(items, String(u""), asMediaFilePath(mOutputFilename));
}

void MediaProcessingTask::addAudioMap(StringList& items) const {
    // The audio is that of the input file, which follows the list's and the picture's inputs; a
    // map leaves out every stream not named, so the pictures' video is named too.
    const int pictureInputs = (hasConcatListFilename() ? 1 : 0) + (hasSingleImage() ? 1 : 0);
    // With a concat list and an input file the maps are "0:v" and "1:a"; with a single picture as
    // well, the audio is "2:a". Without pictures, or without an input file, the audio of input 0
    // is taken.
    if (!hasInputFilename() || pictureInputs == 0) {
        addMediaOption(items, String(u"-map"), String(u"0:a"));
        return;
    }
    addMediaOption(items, String(u"-map"), String(u"0:v"));
    addMediaOption(items, String(u"-map"), String::fromUtf8(std::to_string(pictureInputs) + ":a"));
}

void MediaProcessingTask::addAudioOptions(StringList& items) const {
    const MediaOptions& options = mMediaOptions;
    if (options.hasAudioCodec()) {
        addMediaOption(items, String(u"-acodec"), options.getAudioCodec());
    } else if (options.isKeepTheSame()) {
        // Copying passes the encoded audio through unchanged, which fits only while no format,
        // rate or channel count is asked for. If one is, and no codec is set, ffmpeg chooses the
        // encoder.
        addMediaOption(items, String(u"-acodec"), String(u"copy"));
    }
    if (options.hasSamplingFrequency()) addMediaOption(items, String(u"-ar"), decimalText(options.getSamplingFrequency()));
    if (options.hasNumChannels()) addMediaOption(items, String(u"-ac"), decimalText(options.getNumChannels()));
    addMediaOption(items, String(u"-write_xing"), String(u"0"));
    if (options.hasBitrate()) {
        // 12200 bits per second becomes "12.2k" and 64000 becomes "64k".
        addMediaOption(items, String(u"-b:a"),
                       MediaNumberFormat::optionalDecimals(options.getBitrate() / 1000.0, 1) + u"k");
    }
    if (options.getFileFormat() == u"3gp") {
        addMediaOption(items, String(u"-s"), String(u"128x96"));
        addMediaOption(items, String(u"-vn"));
    }
    if (options.getFileFormat() == u"webm") {
        // The end time has mapped the audio already; a second map would write it twice.
        if (mEndTimeMs < 0) addAudioMap(items);
        addMediaOption(items, String(u"-vbr"), String(u"off"));
        addMediaOption(items, String(u"-application"), String(u"voip"));
    }
}

void MediaProcessingTask::addVideoOptions(StringList& items) const {
    // Without a picture there is no video to encode, so none of these options are written.
    if (!hasImage()) return;
    const MediaOptions& options = mMediaOptions;
    if (options.hasVideoCodec()) addMediaOption(items, String(u"-vcodec"), options.getVideoCodec());
    if (options.hasPreset()) addMediaOption(items, String(u"-preset"), options.getPreset().getText());
    if (hasSingleImage()) addMediaOption(items, String(u"-tune"), String(u"stillimage"));
    if (options.hasPixelFormat()) addMediaOption(items, String(u"-pix_fmt"), options.getPixelFormat());
    addMediaOption(items, String(u"-qscale:v"), String(u"4"));
    addMediaOption(items, String(u"-r"), String(u"24"));
    // Ends the output with its shortest stream, normally the audio, as a looped picture has no end
    // of its own.
    addMediaOption(items, String(u"-shortest"));
}

} // namespace common
