/*
 * Passes the arguments after the program name, the real process runner and the standard streams to
 * run, whose result becomes the exit status.
 */
#include "reelwright/src/Run.h"
#include "reelwright/src/os/SpawnRunner.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    reelwright::osutil::SpawnRunner runner;
    return reelwright::run(arguments, argc > 0 ? argv[0] : "reelwright", runner, std::cout, std::cerr);
}
