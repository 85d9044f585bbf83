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
    /// The same without the processes of the tree of `leftOut` (none when 0).
    static std::vector<int> without(int pid, int leftOut);
    /// The processes below the process (itself not included) whose command name starts with the
    /// prefix ("WebKitWebProces": the kernel keeps 15 characters of a name).
    static std::vector<int> descendantsNamed(int pid, const std::string& prefix);
    /// The process's proportional set size in KiB; 0 when it cannot be read.
    static long proportionalKilobytes(int pid);
    /// The proportional set size of the process and all below it, in KiB; the processes of the
    /// tree of `leftOut` (when given) not counted.
    static long treeProportionalKilobytes(int pid, int leftOut = 0);
    /// The memory of the process and all below it as if nothing else ran, in KiB: a file's
    /// resident clean pages count once over the tree (by the most any of its processes holds),
    /// and every process's own pages (anonymous ones, and its written copies of file pages)
    /// wholly. Unlike the proportional set size it does not shrink while other programs map the
    /// same libraries, so that two trees measured at one moment compare as they would alone.
    static long treeAloneKilobytes(int pid, int leftOut = 0);
    /// The command name of the process (/proc/PID/comm), empty when it is gone.
    static std::string commandName(int pid);
};

}  // namespace platform
