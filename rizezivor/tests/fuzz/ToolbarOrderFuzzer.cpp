// Reads arbitrary bytes as the text of the selected-text toolbar order feature (and of the
// display options named by feature values) and checks that the order always holds every
// button exactly once, and that writing it and reading it back gives the same order.
#include "rizezivor/config/ChapterNumberPosition.h"
#include "rizezivor/config/ImagePosition.h"
#include "rizezivor/config/SelectedTextToolbarButton.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>

namespace {

using common::String;
using rizezivor::SelectedTextToolbarButton;

void require(bool condition) {
    if (!condition) std::abort();
}

void checkOrder(const String& text) {
    const auto order = SelectedTextToolbarButton::parseOrder(text);
    require(order.size() == SelectedTextToolbarButton::values().size());
    std::set<int> seen;
    for (const auto& button : order) seen.insert(button.ordinal());
    require(seen.size() == order.size());
    const String csv = SelectedTextToolbarButton::toCsv(order);
    require(SelectedTextToolbarButton::parseOrder(csv) == order);
}

void checkOptions(const String& text) {
    if (const auto position = rizezivor::ChapterNumberPosition::fromString(text)) require(position->getText() == text);
    if (const auto position = rizezivor::ImagePosition::fromString(text)) {
        require(position->getText() == text);
        (void)position->getPosition(1080, 1920, 200, 100, 5);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkOrder(text);
    checkOptions(text);
    return 0;
}
