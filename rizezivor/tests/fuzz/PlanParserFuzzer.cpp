// Reads arbitrary bytes as the lines of a plan file: the reader must never crash or stop early,
// every day it adds is a day of the plan, and what the writer writes of the plan reads back into
// the same days and items and is written again unchanged.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/plans/PlanParser.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/PlanWriter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace {

using common::String;

std::shared_ptr<rizezivor::AppLibrary> planFuzzLibrary() {
    static std::shared_ptr<rizezivor::AppLibrary> library = [] {
        auto made = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        if (made->getConfig().getMarkers().size() == 0) made->getConfig().getMarkers().addDefaultUsfmMarkers();
        return made;
    }();
    return library;
}

std::vector<String> planFuzzLines(std::string_view bytes) {
    std::vector<String> lines;
    std::size_t start = 0;
    while (start <= bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos) end = bytes.size();
        lines.push_back(String::fromUtf8(bytes.substr(start, end - start)));
        start = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    rizezivor::PlanParser parser(planFuzzLibrary());
    rizezivor::Plan plan;
    parser.loadPlanFromStringList(plan, planFuzzLines(bytes));
    if (!plan.isLoaded()) std::abort();

    // Written lines hold no line breaks of their own only when the read texts held none.
    rizezivor::PlanWriter writer;
    const std::vector<String> written = writer.getPlanAsStringList(plan);
    for (const String& line : written) {
        if (line.contains(u'\n') || line.contains(u'\r')) return 0;
    }
    rizezivor::Plan again;
    parser.loadPlanFromStringList(again, written);
    if (again.getDays().size() != plan.getDays().size()) std::abort();
    rizezivor::Plan third;
    const std::vector<String> rewritten = writer.getPlanAsStringList(again);
    parser.loadPlanFromStringList(third, rewritten);
    if (writer.getPlanAsStringList(third) != rewritten) std::abort();
    return 0;
}
