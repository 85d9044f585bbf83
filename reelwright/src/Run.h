#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace reelwright::osutil {
class ProcessRunner;
}

namespace reelwright {

/// One run of the tool: the command line, the folders, the template search, the preparation,
/// the rendering, the comparison video and the clean-up. Returns the exit status: 0 after a
/// complete run or a request for help, 1 when a step stops the run (its temporary folder is
/// kept), 2 for a flag error.
int run(const std::vector<std::string>& arguments, const std::string& programPath, osutil::ProcessRunner& runner,
        std::ostream& out, std::ostream& err);

} // namespace reelwright
