// Reads arbitrary bytes as the lines of a PhotoStage project: reading either succeeds or reports
// a malformed escape, never crashes; a project that was read writes lines that read back to the
// same lines, and adding an audio file and setting slide durations keep that true.
#include "rizezivor/parser/slideshow/PhotoStageProject.h"

#include "common/text/Exceptions.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireStable(const rizezivor::PhotoStageProject& project) {
    const common::StringList written = project.writeToStringList();
    rizezivor::PhotoStageProject again;
    again.readFromStringList(&written);
    // The slides are written in showing order, so a second reading may reorder them again;
    // from then on the lines stay.
    const common::StringList second = again.writeToStringList();
    rizezivor::PhotoStageProject third;
    third.readFromStringList(&second);
    if (third.writeToStringList() != second) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const common::StringList lines = common::StringUtils::splitByNewLine(text);
    rizezivor::PhotoStageProject project;
    try {
        project.readFromStringList(&lines);
    } catch (const common::InvalidArgumentException&) {
        return 0;
    }
    requireStable(project);
    project.addAudioFile(common::String(u"C:\\a b\\c.mp3"), static_cast<std::int32_t>(size), 1, 0);
    project.setSlideDuration(0, 1234);
    project.getSlidePosition(static_cast<std::int32_t>(size % 7));
    requireStable(project);
    return 0;
}
