/*
 * Passes the command line and standard streams to runQuery and returns its status.
 */
#include "provquery/src/Query.h"

#include <iostream>

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    return provquery::runQuery(arguments, argc > 0 ? argv[0] : "provquery", std::cout, std::cerr);
}
