// Reads arbitrary bytes as a slideshow file: the reader never crashes, and whatever it read is
// written as a file that reads back without error and writes the very same text again.
#include "rizezivor/parser/slideshow/SlideshowParser.h"
#include "rizezivor/parser/slideshow/SlideshowWriter.h"
#include "rizezivor/parser/slideshow/Slideshow.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

std::shared_ptr<rizezivor::Slideshow> read(const common::String& xml, bool& ok) {
    auto slideshow = std::make_shared<rizezivor::Slideshow>();
    rizezivor::SlideshowParser parser;
    parser.setSlideshow(slideshow);
    ok = parser.parseString(xml);
    return slideshow;
}

common::String write(const std::shared_ptr<rizezivor::Slideshow>& slideshow) {
    rizezivor::SlideshowWriter writer(slideshow);
    writer.write();
    return writer.getXmlString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    bool ok = false;
    const auto first = read(common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size)), ok);
    const common::String text = write(first);
    const auto second = read(text, ok);
    if (!ok || write(second) != text) std::abort();
    return 0;
}
