// Feeds arbitrary bytes, read as UTF-8, to the lenient reader of stored times of day. Nothing
// may fail; a time that is read lies within 00:00 and 23:59, and written back as "HH:mm" it is
// five ASCII characters that read back to the same time.
#include "settings/SettingTimeDetailViewController.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Screen = app::SettingTimeDetailViewController;
    const common::String text =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const auto time = Screen::parseTime(text);
    if (!time) return 0;
    requireThat(time->hour >= 0 && time->hour <= 23 && time->minute >= 0 && time->minute <= 59);
    const common::String written = Screen::formatTime(*time);
    requireThat(written.length() == 5 && written[2] == u':');
    for (int i : {0, 1, 3, 4}) requireThat(written[i] >= u'0' && written[i] <= u'9');
    requireThat(Screen::parseTime(written) == time);
    return 0;
}
