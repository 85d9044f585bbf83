#include "common/records/Params.h"

#include "common/text/Exceptions.h"

namespace common {

namespace {

void checkOption(const String& option) {
    if (option.isNull()) throw NullPointerException("Params needs an option to look up");
}

} // namespace

Params::Ptr Params::add(const String& option) {
    auto param = std::make_shared<Param>(option);
    add(param);
    return param;
}

Params::Ptr Params::add(const String& option, const String& value) {
    auto param = std::make_shared<Param>(option, value);
    add(param);
    return param;
}

Params::Ptr Params::getFromOption(const String& option) const {
    checkOption(option);
    for (const Ptr& param : mItems) {
        if (param->getOption().equalsIgnoreCase(option)) return param;
    }
    return nullptr;
}

Params Params::getAllFromOption(const String& option) const {
    checkOption(option);
    Params found;
    for (const Ptr& param : mItems) {
        // A copy keeps the stored option as it is: making it anew would strip a second marker.
        if (param->getOption().equalsIgnoreCase(option)) found.add(std::make_shared<Param>(*param));
    }
    return found;
}

String Params::getOptionValue(const String& option) const {
    Ptr param = getFromOption(option);
    return param ? param->getValue() : String();
}

bool Params::hasOneOfOptions(const StringList& options) const {
    for (const String& option : options) {
        if (hasOption(option)) return true;
    }
    return false;
}

} // namespace common
