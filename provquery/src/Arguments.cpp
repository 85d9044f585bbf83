#include "provquery/src/Arguments.h"

namespace provquery {

Arguments Arguments::parse(const std::vector<std::string>& arguments) {
    Arguments parsed;
    for (std::size_t i = 0; i + 1 < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "-f" || name == "-o") {
            common::String value = common::String::fromUtf8(arguments[i + 1]);
            (name == "-f" ? parsed.file : parsed.option) = value;
            ++i;
        }
    }
    return parsed;
}

} // namespace provquery
