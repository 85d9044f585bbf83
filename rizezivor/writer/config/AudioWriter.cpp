/*
 * Writes audio data in two forms: an audio element for one AudioInfo, and the list of audio
 * sections of a book. Neither is registered as a section, so both appear only where other writer
 * code calls them. When the output is for an app, timing and section file names lose their path.
 * Values that are unset or at their default are mostly left out instead of being written empty.
 */
#include "rizezivor/writer/config/ConfigSections.h"

#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "rizezivor/audio/AudioSection.h"
#include "rizezivor/audio/AudioSections.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"

namespace rizezivor {

using common::AudioFileInfo;
using common::String;
using common::StringUtils;

namespace {

// Seconds with at most three fraction digits and no trailing zeros; a whole part of 0 is
// left out (".5"), as the duration has always been written.
String formatDurationSeconds(std::int64_t milliseconds) {
    // For example 2000 gives "2", 1500 gives "1.5" and 500 gives ".5". Zero would give an empty
    // string, which the caller avoids by formatting positive durations only.
    String text = milliseconds >= 1000 ? String::number(milliseconds / 1000) : String(u"");
    int fraction = static_cast<int>(milliseconds % 1000);
    if (fraction == 0) return text;
    // Adding 1000 and dropping the first digit keeps the leading zeros of the fraction: 50 becomes
    // 1050, then "050", then "05", so 1050 milliseconds read "1.05" and not "1.5". The fraction is
    // not zero here, so the trimming stops at a non-zero digit.
    String digits = String::number(1000 + fraction).substring(1);
    while (digits.endsWith(u"0")) digits = digits.substring(0, digits.length() - 1);
    return text + u"." + digits;
}

// Decides whether the audio element is written at all. An attribute or child added to
// writeAudioInfo needs its test here too, or an AudioInfo holding nothing else would be dropped. A
// duration that is not automatic counts even when it is 0, and then gives an element without the
// duration attribute.
bool hasAnythingToWrite(const AudioInfo& audio) {
    return audio.hasAudioFilename() || audio.hasTimingFilename() || audio.hasAudioFiles() ||
           audio.hasBackgroundAudioFilename() || audio.getBackgroundAudioMode() != BackgroundAudioMode::NONE ||
           !audio.isDurationAuto() || audio.hasImageFilename();
}

} // namespace

void registerAudioSections(RizezivorConfigWriter::Registry& registry) { (void)registry; }

// The chapter attribute is the caller's choice, and a chapter number alone does not cause an
// element to be written.
void RizezivorConfigWriter::writeAudioInfo(int level, const AudioInfo& audio, bool writeChapter) {
    if (!hasAnythingToWrite(audio)) return;
    String start = u"<audio";
    if (writeChapter) start += xmlAttribute(u"chapter", String::number(audio.getChapterNumber()));
    if (audio.getBackgroundAudioMode() != BackgroundAudioMode::NONE) {
        start += xmlAttribute(u"background", audio.getBackgroundAudioMode().getText());
    }
    if (audio.getDuration() > 0) start += xmlAttribute(u"duration", formatDurationSeconds(audio.getDuration()));
    addLine(level, start + u">");

    const String fileTag = getTag(common::ConfigTag::FILENAME);
    if (audio.hasAudioFilename()) {
        if (auto file = audio.findAudioFile()) writeAudioFileInfo(level + 1, *file, fileTag);
    }
    if (const auto* files = audio.findAudioFiles()) {
        for (const auto& file : *files) writeAudioFileInfo(level + 1, *file, fileTag);
    }
    if (audio.hasTimingFilename()) {
        // The alternative name is used only when the writer's mode asks for it and it is not
        // blank; otherwise the plain name stands. The path is removed after this choice, so the
        // app output gets a bare name in either case.
        const String& obfuscatedName = audio.getTimingFilename(true);
        String name = isObfuscated() && StringUtils::isNotBlank(obfuscatedName) ? obfuscatedName
                                                                                 : audio.getTimingFilename();
        if (isForApp()) name = StringUtils::filenameWithoutPath(name);
        const String tag = getTag(RizezivorConfigTag::TIMING_FILENAME);
        addLine(level + 1, openTag(tag) + encodeForXml(name) + closeTag(tag));
    }
    if (audio.hasBackgroundAudioFilename()) {
        writeAudioFileInfo(level + 1, *audio.findBackgroundAudioFile(), u"background-filename");
    }
    if (audio.hasImageFilename()) {
        addLine(level + 1, u"<image-filename>" + encodeForXml(audio.getImageFilename()) + u"</image-filename>");
    }
    addLine(level, u"</audio>");
}

// The wrapper is written even when no section qualifies. Sections without a reference are skipped,
// since the ref attribute is made from it.
void RizezivorConfigWriter::writeAudioSections(int level, const Book& book) {
    addLine(level, u"<audio-sections>");
    const String fileTag = getTag(common::ConfigTag::FILENAME);
    // The section list is made on first use; the book's other readers share that rule.
    for (const auto& section : const_cast<Book&>(book).getAudioSections()) {
        if (section->hasReference()) writeAudioSection(level + 1, *section, fileTag);
    }
    addLine(level, u"</audio-sections>");
}

// Both early returns come before any output, so a section without a file or with a blank name
// leaves no trace. The blank test follows the path removal and so judges the name that would
// really be written.
void RizezivorConfigWriter::writeAudioSection(int level, const AudioSection& section, const String& elementName) {
    const auto& file = section.getAudioFile();
    if (!file) return;
    String name = file->getFilename();
    if (isForApp()) name = StringUtils::filenameWithoutPath(name);
    if (StringUtils::isBlank(name)) return;

    // The whole element is collected in one string first, because its level is known only at the
    // end, when the image decides whether it gets a wrapper.
    String line = u"<" + elementName;
    line += xmlAttribute(u"ref", encodeForXml(AudioSections::getReferenceString(section.getReference())));
    if (file->hasAudioSourceId()) line += xmlAttribute(u"src", encodeForXml(file->getAudioSourceId()));
    // Written as the plain number, without the conversion to seconds used for the audio element: a
    // value of 1500 stays "1500" here.
    if (file->getDuration() > 0) line += xmlAttribute(u"len", String::number(file->getDuration()));
    if (file->getAudioFileSize() > 0) line += xmlAttribute(u"size", String::number(file->getAudioFileSize()));
    // Full volume is expressed by the absence of the attribute.
    if (file->getVolume() < AudioFileInfo::MAX_VOLUME) line += xmlAttribute(u"volume", String::number(file->getVolume()));
    if (isAudioFilenameObfuscated(*file) && file->hasObfuscatedFilename()) {
        line += xmlAttribute(u"obf", encodeForXml(file->getObfuscatedFilename()));
    }
    line += u">" + encodeForXml(name) + closeTag(elementName);

    // With an image, the file line moves one level down into an audio-section element beside the
    // image name; without one it stands directly in the list.
    if (section.hasImageFilename()) {
        addLine(level, u"<audio-section>");
        addLine(level + 1, line);
        addLine(level + 1, u"<image-filename>" + encodeForXml(section.getImageFilename()) + u"</image-filename>");
        addLine(level, u"</audio-section>");
    } else {
        addLine(level, line);
    }
}

} // namespace rizezivor
