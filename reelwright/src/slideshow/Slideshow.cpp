/*
 * Builds the slideshow record that the later steps work from. A template path is read into records
 * and split into folder and name, then fromTemplate walks the slides in order, checks their texts
 * and files, and appends one entry per slide to each list, so that one index finds a slide's data
 * everywhere. Sounds are settled on the way: a slide with both a background and a narration has
 * them mixed by ffmpeg during parsing. A text that fails a check stops the run.
 */
#include "reelwright/src/slideshow/Slideshow.h"

#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/CFormat.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/Numbers.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/slideshow/TemplateFiles.h"
#include "reelwright/src/slideshow/TemplateReader.h"
#include "reelwright/src/slideshow/Transitions.h"


namespace reelwright::slideshow {

using common::String;

namespace {

constexpr std::int64_t kDefaultSlideMs = 5000;

// Messages count slides from 1, so index 0 is "slide 1".
String slideLabel(std::size_t index) {
    return u"slide " + String::number(static_cast<long long>(index) + 1);
}

// The count is checked before numbers[2] and numbers[3] are read, which relies on helper::check
// not coming back. Left and top are taken as they are.
helper::Rect readRect(const String& text, std::size_t index, const char* which) {
    std::vector<double> numbers = helper::convertStringToFloat(text);
    if (numbers.size() != 4) {
        helper::check(slideLabel(index) + u": the motion's " + String::fromUtf8(which) +
                      u" needs four numbers (left, top, width, height): \"" + text + u"\"");
    }
    // Written as !(x > 0) so that NaN is refused together with zero and negative sizes.
    if (!(numbers[2] > 0) || !(numbers[3] > 0)) {
        helper::check(slideLabel(index) + u": the motion's " + String::fromUtf8(which) +
                      u" rectangle is empty: \"" + text + u"\"");
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

String transitionName(const TemplateSlide& slide, std::size_t index) {
    // The writer puts the name in the attribute; a text of the element is read when it has none.
    String name = slide.transitionType.trim();
    if (name.isEmpty()) {
        name = slide.transitionText.trim();
    }
    if (name.isEmpty()) {
        name = u"fade";
    }
    // The name goes on to ffmpeg's filter, so an unknown one is stopped here with the slide's
    // number, before any video work uses it.
    if (!Transitions::isKnown(name)) {
        helper::check(slideLabel(index) + u": \"" + name + u"\" is not a transition of ffmpeg's xfade filter");
    }
    return name;
}

} // namespace

// For example "/a//b.slideshow" gives the parts "", "a" and "b.slideshow", so the folder is "/a/"
// and the name "b.slideshow". A bare file name has an empty folder, and a path ending in a
// separator has an empty name.
std::pair<String, String> Slideshow::splitFileNameFromDirectory(const String& path) {
    // A run of separators splits once; a leading run leaves an empty first part (the root).
    std::vector<String> parts{String(u"")};
    bool inRun = false;
    for (char16_t c : path) {
        bool separator = c == u'/' || c == u'\\';
        if (separator && !inRun) {
            parts.emplace_back(u"");
        } else if (!separator) {
            parts.back() += c;
        }
        inRun = separator;
    }
    String folder(u"");
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        folder += parts[i] + u"/";
    }
    return {folder, parts.back()};
}

Slideshow Slideshow::newSlideshow(const String& templatePath, bool verbose, const String& tempPath,
                                  ffmpeg::Tool& tool, const std::vector<String>& namedFolders) {
    SlideshowTemplate records = TemplateReader::readFile(templatePath);
    auto [folder, name] = splitFileNameFromDirectory(templatePath);
    return fromTemplate(records, folder, name, verbose, tempPath, tool, namedFolders);
}

Slideshow Slideshow::fromTemplate(const SlideshowTemplate& records, const String& folder, const String& name,
                                  bool verbose, const String& tempPath, ffmpeg::Tool& tool,
                                  const std::vector<String>& namedFolders) {
    helper::Console& console = tool.console();
    const TemplateFiles files(folder, namedFolders);
    console.line(u"Parsing .slideshow file...");
    if (records.slides.empty()) {
        helper::check(u"the template " + name + u" has no slides");
    }
    Slideshow show;
    std::int64_t elapsedMs = 0;
    for (std::size_t i = 0; i < records.slides.size(); ++i) {
        const TemplateSlide& slide = records.slides[i];
        // A missing timing is stored as empty text rather than null. Text of blanks alone is kept
        // but counts as no timing, so the slide gets the default length.
        String timing = slide.timingDuration.isNull() ? String(u"") : slide.timingDuration;
        bool hasTiming = !timing.trim().isEmpty();
        std::int64_t ms = hasTiming ? helper::parseMilliseconds(timing, "a slide's timing") : kDefaultSlideMs;
        show.timings.push_back(timing);
        show.timingMs.push_back(ms);

        bool background = !slide.backgroundFilename.isEmpty();
        bool narration = !slide.narrationFilename.isEmpty();
        // The default length is not used for a slide with sound: its timing has to be written in
        // the template.
        if ((background || narration) && !hasTiming) {
            helper::check(slideLabel(i) + u" has a sound but no timing to cut it to");
        }
        if (slide.image.isEmpty()) {
            helper::check(slideLabel(i) + u" has no picture");
        }
        // Every file the slide names is checked before anything reads one of them.
        const String picture = files.resolve(slide.image, "picture", i);
        const String backgroundPath = background ? files.resolve(slide.backgroundFilename, "background track", i) : String();
        const String narrationPath = narration ? files.resolve(slide.narrationFilename, "narration", i) : String();
        if (background && narration) {
            // One mixed file per slide, the background taken from where this slide starts.
            String merged = tempPath + u"/mergedAudio-" + String::number(static_cast<long long>(i)) + u".mp3";
            // elapsedMs is still the sum of the earlier slides here. After slides of 5000 and 3000
            // ms, the third slide's background is taken from 8000 ms on.
            tool.ffmpeg(ffmpeg::Commands::mergeAudios(backgroundPath, narrationPath, elapsedMs, ms, merged));
            show.audios.push_back(merged);
        } else if (background) {
            show.audios.push_back(backgroundPath);
        } else if (narration) {
            show.audios.push_back(narrationPath);
        } else {
            // A silent slide still gets an entry, or the sounds of later slides would move to the
            // wrong index.
            show.audios.push_back(String(u""));
        }
        // Added after the merge and for silent slides too, so the background offset follows the
        // whole timeline.
        elapsedMs += ms;

        show.images.push_back(picture);
        show.transitions.push_back(transitionName(slide, i));
        // A transition without a duration lasts 1000 ms. The text and its parsed value are both
        // kept.
        String transitionDuration = slide.transitionDuration.trim().isEmpty() ? String(u"1000")
                                                                               : slide.transitionDuration;
        show.transitionDurations.push_back(transitionDuration);
        show.transitionMs.push_back(helper::parseMilliseconds(transitionDuration, "a transition's duration"));

        helper::Motion motion;
        // Without a start text the motion keeps its default values and an end text is ignored.
        // With a start, the end is required as well, since a missing one reaches readRect as empty
        // text.
        if (!slide.motionStart.isEmpty()) {
            motion.start = readRect(slide.motionStart, i, "start");
            motion.end = readRect(slide.motionEnd.isNull() ? String(u"") : slide.motionEnd, i, "end");
        }
        show.motions.push_back(motion);
    }
    if (verbose) {
        // One count serves all six figures because each pass of the loop appends once to every
        // list.
        int n = static_cast<int>(show.size());
        console.write(helper::cformat(
            "Parsed %d images, %d audios, %d transitions, %d transition durations, %d timings, and %d motions, "
            "from %s\n",
            n, n, n, n, n, n, name.toUtf8().c_str()));
    }
    show.templateName = name;
    show.tempPath = tempPath;
    console.line(u"Parsing completed...");
    return show;
}

} // namespace reelwright::slideshow
