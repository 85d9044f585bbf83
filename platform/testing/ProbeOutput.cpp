#include "platform/testing/ProbeOutput.h"

#include <cstdio>

namespace platform::testing {

void ProbeOutput::write(const std::string& event, int step, const Fields& fields) {
    std::string line = "{\"event\":" + quote(event) + ",\"step\":" + std::to_string(step);
    for (const auto& [name, value] : fields) {
        line.append(",").append(quote(name)).append(":").append(quote(value));
    }
    line += "}\n";
    std::fputs(line.c_str(), stdout);
    std::fflush(stdout);
}

std::string ProbeOutput::quote(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                out += buffer;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

} // namespace platform::testing
