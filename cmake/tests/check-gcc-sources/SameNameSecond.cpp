// The check's own fixture: this source and its neighbour each keep a struct of the same name to
// themselves, so the unit that reads them together fails; each read alone passes, as each is
// compiled on its own or in a unity batch that gives it a name of its own.
#include <string>

namespace {

struct Options {
    bool loud = false;
    std::string name;
};

}  // namespace

std::string namedSecond() { return Options{.loud = true, .name = "Second"}.name; }
