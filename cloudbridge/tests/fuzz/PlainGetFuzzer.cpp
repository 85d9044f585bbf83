// Feeds arbitrary bytes to the front's judgment of a head it answers itself: nothing may crash,
// and a head it takes is a GET of a valid node whose end is where the HTTP server's reading of
// the same bytes ends it, within what the server reads.
#include "cloudbridge/service/front/HeadReading.h"
#include "cloudbridge/service/front/PlainGet.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace cloudbridge::service;
    const std::string_view read(reinterpret_cast<const char*>(data), size);
    const auto plain = PlainGet::of(read);
    if (!plain) return 0;
    if (plain->size < 4 || plain->size > size || read.substr(0, 5) != "GET /" ||
        read.substr(plain->size - 4, 4) != "\r\n\r\n")
        std::abort();
    if (plain->request.kind != ServiceRequest::Kind::Node || plain->request.method != "GET" ||
        !plain->request.fault.empty() || !ServiceRequest::validNode(plain->request.node))
        std::abort();
    HeadReading whole, short_;
    whole.note(read.data(), plain->size);
    short_.note(read.data(), plain->size - 1);
    if (!whole.ended() || short_.ended()) std::abort();
    return 0;
}
