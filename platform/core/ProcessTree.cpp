#include "platform/core/ProcessTree.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace platform {

namespace {

/// Every live process with its parent, read once.
std::multimap<int, int> childrenByParent() {
    std::multimap<int, int> children;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entry.path() / "stat");
        const std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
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

long ProcessTree::treeProportionalKilobytes(int pid) {
    long total = 0;
    for (int member : of(pid)) total += proportionalKilobytes(member);
    return total;
}

std::string ProcessTree::commandName(int pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

}  // namespace platform
