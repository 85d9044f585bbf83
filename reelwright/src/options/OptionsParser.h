#pragma once

#include "reelwright/src/options/Options.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace reelwright::options {

/// What parsing the command line gave: the options, or the exit status to end with (0 after a
/// request for help, 2 after a flag error) once the usage text has been written.
struct ParseResult {
    std::optional<Options> options;
    int exitStatus = 0;
};

/// The flag grammar of the tool: one or two dashes; a text value after "=" or as the next
/// argument; a boolean flag true when present or set with "=value"; parsing stops at the first
/// argument that is not a flag and after "--". -h and -help write the usage text.
class OptionsParser {
public:
    /// Parses the arguments after the program name; the usage text and errors go to `err`.
    static ParseResult parseFlags(const std::vector<std::string>& arguments, const std::string& programPath,
                                  std::ostream& err);

    /// "Usage of <program>:" and one entry per flag in name order, exactly as written on errors.
    static std::string usage(const std::string& programPath);
};

} // namespace reelwright::options
