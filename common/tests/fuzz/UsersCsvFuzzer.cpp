// Feeds arbitrary text to the CSV cells of the users' lines: a cell never ends a line or a
// cell early and never starts like a spreadsheet formula.
#include "common/users/UsersCsv.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

/// A cell of the CSV lines never ends a line or a cell early: unquoted it holds no comma,
/// quote or line break; quoted, its quotes are doubled.
void checkCell(const common::String& value) {
    const common::String cell = common::UsersCsv::cell(value);
    if (cell.isEmpty()) return;
    check(cell[0] != u'=' && cell[0] != u'+' && cell[0] != u'-' && cell[0] != u'@');
    if (cell[0] != u'"') {
        for (char16_t c : cell) check(c != u',' && c != u'"' && c != u'\n' && c != u'\r');
        return;
    }
    check(cell.length() >= 2 && cell[cell.size() - 1] == u'"');
    for (std::size_t i = 1; i + 1 < cell.size(); ++i) {
        if (cell[i] == u'"') {
            check(i + 2 < cell.size() && cell[i + 1] == u'"');
            ++i;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 20000) return 0;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkCell(input);
    return 0;
}
