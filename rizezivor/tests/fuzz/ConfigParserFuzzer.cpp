// Reads arbitrary bytes as an app definition into a new library. The parse must end without a
// crash; after it, the whole document written in each form must read back to the same text.
// Every input gets new libraries: the areas append to the model's lists (keys, traits, ...),
// so a library reused across inputs would not read back what one input wrote. Making a
// library is slow, which keeps this target at a few runs a second.
#include "rizezivor/tests/fuzz/ConfigFuzzSupport.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

std::shared_ptr<rizezivor::AppLibrary> newLibrary() {
    return common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace configfuzz;
    auto input = newLibrary();
    const bool complete = read(input, std::string(reinterpret_cast<const char*>(data), size));
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        std::string written = write(input, target);
        if (!complete) {
            // A broken document skips the end-of-document steps; what it left is compared
            // after one complete read, which runs them.
            auto settled = newLibrary();
            require(read(settled, written));
            written = write(settled, target);
        }
        auto copy = newLibrary();
        require(read(copy, written));
        require(write(copy, target) == written);
    }
    return 0;
}
