// Feeds arbitrary text as the answers of ffmpeg and ffprobe: the version text, the filter list
// and a length, and the number lists of a motion. Each either gives a value or stops the run
// with an error; a version found is always digits and points.
#include "reelwright/src/ffmpeg/Tool.h"
#include "reelwright/src/helper/Numbers.h"
#include "reelwright/src/helper/RunStop.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace reelwright;
    common::String text = common::String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    common::String version = ffmpeg::Tool::findVersion(text);
    if (!version.isNull()) {
        check(!version.isEmpty());
        for (char16_t c : version) {
            check((c >= u'0' && c <= u'9') || c == u'.');
        }
        common::String choice = ffmpeg::Tool::compareVersion(version);
        check(choice == u"X" || choice == u"F");
    }
    ffmpeg::Tool::listsXfade(text);
    try {
        double seconds = helper::parseSeconds(text);
        check(std::isfinite(seconds) && seconds >= 0);
    } catch (const helper::RunStop&) {
    }
    try {
        helper::convertStringToFloat(text);
    } catch (const helper::RunStop&) {
    }
    try {
        check(helper::parseMilliseconds(text, "fuzz") >= 0);
    } catch (const helper::RunStop&) {
    }
    return 0;
}
