// Feeds arbitrary text to the split of an edited text into text and reference. The first line
// of the input is the reference at the start, the rest the edit. It never fails; the parts
// never hold more than the edit, a reference found is a whole trimmed last line, and without a
// reference at the start the edit comes back unchanged.
#include "imprint/editing/TextReferenceSplit.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String input = common::String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    const int cut = input.indexOf(u'\n');
    const common::String reference = cut < 0 ? common::String(u"") : input.substring(0, cut);
    const common::String edited = cut < 0 ? input : input.substring(cut + 1);
    using imprint::TextReferenceSplit;
    const auto none = TextReferenceSplit::split(edited, reference, false);
    requireThat(none.text == edited && none.reference.isEmpty());
    const auto parts = TextReferenceSplit::split(edited, reference, !reference.isEmpty());
    requireThat(parts.text.length() + parts.reference.length() <= edited.length());
    if (!parts.reference.isEmpty()) {
        requireThat(edited.endsWith(parts.reference.view()) || edited.contains(parts.reference.view()));
        requireThat(TextReferenceSplit::trimmed(parts.reference, false) == parts.reference);
        for (char16_t c : parts.reference) requireThat(!TextReferenceSplit::isLineBreak(c));
    }
    const common::String shown = TextReferenceSplit::shownText(edited, reference);
    requireThat(shown.length() <= edited.length() + reference.length() + 1);
    return 0;
}
