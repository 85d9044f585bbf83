/*
 * Picks the format from the address's extension; an address without one gets JPEG.
 */
#include "imprint/compositor/OutputFormat.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace imprint {

OutputFormat OutputFormat::inferred(const std::filesystem::path& address) {
    std::string extension = address.extension().string();
    // The unsigned char parameter matters, because std::tolower is undefined for negative values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".png" ? png() : jpeg();
}

}  // namespace imprint
