// Feeds arbitrary bytes to the reading of a connection's first head, whole and in pieces whose
// sizes the input's first byte chooses: the decisions may not depend on how the bytes were cut,
// a head taken for too large after any piece is too large whole (it is refused as soon as it is
// taken so), and a head too large is one past the most the server reads.
#include "cloudbridge/service/front/HeadReading.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using cloudbridge::service::HeadReading;
    if (size == 0) return 0;
    const std::size_t piece = 1 + data[0] % 17;
    const char* head = reinterpret_cast<const char*>(data + 1);
    const std::size_t length = size - 1;
    HeadReading whole, pieces;
    whole.note(head, length);
    for (std::size_t at = 0; at < length; at += piece) {
        pieces.note(head + at, length - at < piece ? length - at : piece);
        if (pieces.tooLarge() && !whole.tooLarge()) std::abort();
    }
    if (whole.tooLarge() != pieces.tooLarge() || whole.lineEnded() != pieces.lineEnded() || whole.ended() != pieces.ended())
        std::abort();
    if (whole.tooLarge() && length <= HeadReading::HeadBytes) std::abort();
    return 0;
}
