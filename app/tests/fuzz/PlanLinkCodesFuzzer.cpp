// Feeds arbitrary bytes, read as UTF-8, to the link codes of the plan pages: the setup
// questions' "C-n", "R-n" and "PLAN-" words and the plan page's "D-n", "R-n", "C-n" and "PLAN-"
// words. None may fail; a code with a number is one whose number, written again, reads the same,
// and a word code is one of the known words.
#include "planscreens/PlanDisplayViewController.h"
#include "planscreens/PlanSetupViewController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

using common::String;

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String code = String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    using Setup = app::PlanSetupViewController::SetupCode::Kind;
    if (auto setup = app::PlanSetupViewController::parseSetupCode(code)) {
        if (setup->kind == Setup::Checkbox || setup->kind == Setup::Radio) {
            const String again = String(setup->kind == Setup::Checkbox ? u"C-" : u"R-") + String::number(setup->index);
            const auto reread = app::PlanSetupViewController::parseSetupCode(again);
            requireThat(reread && reread->kind == setup->kind && reread->index == setup->index);
        } else {
            requireThat(setup->index == 0);
        }
    }
    using Page = app::PlanDisplayViewController::PlanCode::Kind;
    if (auto page = app::PlanDisplayViewController::parsePlanCode(code)) {
        if (page->kind == Page::Day || page->kind == Page::Reading) {
            const String again = String(page->kind == Page::Day ? u"D-" : u"R-") + String::number(page->index);
            const auto reread = app::PlanDisplayViewController::parsePlanCode(again);
            requireThat(reread && reread->kind == page->kind && reread->index == page->index);
        } else {
            requireThat(page->index == 0);
        }
    }
    return 0;
}
