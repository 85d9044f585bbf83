#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace provquery {

/// The usage's status: the calling shell sees its low eight bits, 233.
constexpr int UsageStatus = 1001;

/// One run: reads -f and -o, unwraps the profile and prints what was asked on `out`. Returns
/// 0 after a query (also one that finds no value), UsageStatus without -f, and 1 after
/// "Could not decode file." or a query that cannot be answered (the reason on `err`).
int runQuery(const std::vector<std::string>& arguments, const std::string& programPath, std::ostream& out,
             std::ostream& err);

} // namespace provquery
