// Feeds arbitrary bytes to the template reader and the preparation of the slideshow record, and
// checks that whatever is accepted holds only values that are safe to put into a filter:
// whole-number durations, known transition names, motions of four numbers with an area, and
// pictures and sounds inside the template's folder.
#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Console.h"
#include "reelwright/src/helper/RunStop.h"
#include "reelwright/src/os/ProcessRunner.h"
#include "reelwright/src/slideshow/Slideshow.h"
#include "reelwright/src/slideshow/TemplateReader.h"
#include "reelwright/src/slideshow/Transitions.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

/// Succeeds at every run without starting anything.
class NoRunner : public reelwright::osutil::ProcessRunner {
public:
    reelwright::osutil::ProcessResult run(const common::String&, const std::vector<common::String>&, bool) override {
        return {true, 0, common::String(u""), common::String()};
    }
};

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace reelwright;
    std::string bytes(reinterpret_cast<const char*>(data), size);
    NoRunner runner;
    std::ostringstream out, err;
    helper::Console console(out, err);
    ffmpeg::Tool tool(runner, console);
    try {
        slideshow::SlideshowTemplate records = slideshow::TemplateReader::readText(bytes);
        slideshow::Slideshow show =
            slideshow::Slideshow::fromTemplate(records, u"/pub/", u"f.slideshow", true, u"/tmp/t", tool);
        check(show.size() > 0);
        for (std::size_t i = 0; i < show.size(); ++i) {
            check(show.timingMs[i] >= 0 && show.transitionMs[i] >= 0);
            check(slideshow::Transitions::isKnown(show.transitions[i]));
            check(show.motions[i].start[2] > 0 && show.motions[i].start[3] > 0);
            check(show.motions[i].end[2] > 0 && show.motions[i].end[3] > 0);
            check(show.images[i].startsWith(u"/pub/"));
            check(show.audios[i].isEmpty() || show.audios[i].startsWith(u"/pub/") ||
                  show.audios[i].startsWith(u"/tmp/t/mergedAudio-"));
        }
    } catch (const helper::RunStop&) {
        // Refused with a clear error: what a bad template must give.
    }
    return 0;
}
