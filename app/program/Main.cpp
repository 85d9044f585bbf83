// The reading app's program: everything it starts lives in the app library.

#include "startup/ProcessEntry.h"

#include <chrono>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const auto entered = std::chrono::steady_clock::now();
    return app::ProcessEntry::run(std::vector<std::string>(argv, argv + argc), entered, KAV_IS_TEST_BUILD);
}
