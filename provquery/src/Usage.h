#pragma once

#include <string>

namespace provquery {

/// The usage text with the program's path in its places: bold and underlined words as terminal
/// escapes, en dashes before the option descriptions, and a last line saying that no signature
/// is checked.
std::string usageText(const std::string& programPath);

} // namespace provquery
