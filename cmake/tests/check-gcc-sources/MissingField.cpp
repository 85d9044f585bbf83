// The check's own fixture: GCC warns that `name` is left out of the designated initializer
// (-Wmissing-field-initializers), which clang does not.
#include <string>

namespace {

struct Options {
    bool loud = false;
    std::string name;
};

}  // namespace

Options loudOptions() { return {.loud = true}; }
