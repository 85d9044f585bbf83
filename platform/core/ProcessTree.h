#pragma once

#include <string>
#include <vector>

namespace platform {

/// A process and the processes it started, read from /proc: the web engine's page and network
/// processes of a program, with the sandbox helpers between. Memory is the proportional set size
/// (PSS, smaps_rollup): a page shared by several processes counts once over them all, so two
/// programs compare only when measured side by side. Depends on nothing but the C++ library, so
/// that programs outside the project's libraries (the benchmarks' floors) compile it in.
class ProcessTree {
public:
    /// The process and every live process below it, the process first; empty when it is gone.
    static std::vector<int> of(int pid);
    /// The processes below the process (itself not included) whose command name starts with the
    /// prefix ("WebKitWebProces": the kernel keeps 15 characters of a name).
    static std::vector<int> descendantsNamed(int pid, const std::string& prefix);
    /// The process's proportional set size in KiB; 0 when it cannot be read.
    static long proportionalKilobytes(int pid);
    /// The proportional set size of the process and all below it, in KiB.
    static long treeProportionalKilobytes(int pid);
    /// The command name of the process (/proc/PID/comm), empty when it is gone.
    static std::string commandName(int pid);
};

}  // namespace platform
