#include "platform/core/ProcessTree.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace platform {

namespace {

/// Every live process with its parent, read once.
std::multimap<int, int> childrenByParent() {
    std::multimap<int, int> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        // Read as a line: a process that ends between the open and the read makes the read fail,
        // which the stream takes as no text (read through its buffer alone, it threw).
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // The parent follows the command's closing parenthesis and the state letter.
        const std::size_t close = text.rfind(')');
        if (close == std::string::npos || close + 4 >= text.size()) continue;
        children.emplace(std::atoi(text.c_str() + close + 4), std::atoi(name.c_str()));
    }
    return children;
}

}  // namespace

std::vector<int> ProcessTree::of(int pid) {
    std::error_code error;
    if (pid <= 0 || !std::filesystem::exists("/proc/" + std::to_string(pid), error)) return {};
    const std::multimap<int, int> children = childrenByParent();
    std::vector<int> tree{pid};
    for (std::size_t at = 0; at < tree.size(); ++at) {
        const auto [first, last] = children.equal_range(tree[at]);
        for (auto child = first; child != last; ++child) tree.push_back(child->second);
    }
    return tree;
}

std::vector<int> ProcessTree::without(int pid, int leftOut) {
    std::vector<int> tree = of(pid);
    if (leftOut <= 0) return tree;
    const std::vector<int> left = of(leftOut);
    std::erase_if(tree, [&left](int member) { return std::find(left.begin(), left.end(), member) != left.end(); });
    return tree;
}

std::vector<int> ProcessTree::descendantsNamed(int pid, const std::string& prefix) {
    std::vector<int> named;
    const std::vector<int> tree = of(pid);
    for (std::size_t at = 1; at < tree.size(); ++at) {
        if (commandName(tree[at]).rfind(prefix, 0) == 0) named.push_back(tree[at]);
    }
    return named;
}

long ProcessTree::proportionalKilobytes(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/smaps_rollup");
    const std::string key = "Pss:";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + key.size());
    }
    return 0;
}

long ProcessTree::treeProportionalKilobytes(int pid, int leftOut) {
    long total = 0;
    for (int member : without(pid, leftOut)) total += proportionalKilobytes(member);
    return total;
}

long ProcessTree::treeAloneKilobytes(int pid, int leftOut) {
    long own = 0;
    // The clean resident pages of each file mapping (by file and offset), the most any process holds.
    std::map<std::string, long> sharedClean;
    for (int member : without(pid, leftOut)) {
        std::ifstream in("/proc/" + std::to_string(member) + "/smaps");
        std::string mapping;
        bool file = false;
        long rss = 0;
        long dirty = 0;
        auto close = [&] {
            if (mapping.empty()) return;
            if (file) {
                own += dirty;
                long& clean = sharedClean[mapping];
                clean = std::max(clean, rss - dirty);
            } else {
                own += rss;
            }
        };
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < line.find(' ')) {
                close();
                // "start-end perms offset dev inode path": a file mapping is named by its path and offset.
                std::istringstream fields(line);
                std::string range, perms, offset, device, inode, path;
                fields >> range >> perms >> offset >> device >> inode >> path;
                file = !path.empty() && path[0] == '/';
                mapping = file ? path + "@" + offset : range;
                rss = dirty = 0;
            } else if (line.rfind("Rss:", 0) == 0) {
                rss = std::atol(line.c_str() + 4);
            } else if (line.rfind("Private_Dirty:", 0) == 0) {
                dirty = std::atol(line.c_str() + 14);
            }
        }
        close();
    }
    for (const auto& [name, clean] : sharedClean) own += clean;
    return own;
}

std::string ProcessTree::commandName(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace platform
