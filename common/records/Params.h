#pragma once

#include "common/lang/ObjectList.h"
#include "common/records/Param.h"
#include "common/text/String.h"

#include <memory>

namespace common {

/// Command-line style options in the order added, looked up by option name ignoring letter
/// case. Names are given without their leading marker.
class Params : public ObjectList<Param> {
public:
    using ObjectList<Param>::add;

    /// Appends a parameter without value and returns it.
    Ptr add(const String& option);
    /// Appends a parameter with the value and returns it.
    Ptr add(const String& option, const String& value);

    /// The first parameter with the option, null when none; a null option is a
    /// null-reference error.
    Ptr getFromOption(const String& option) const;
    /// Copies of every parameter with the option, in list order.
    Params getAllFromOption(const String& option) const;
    /// The value of getFromOption, null when there is no such parameter.
    String getOptionValue(const String& option) const;
    bool hasOption(const String& option) const { return getFromOption(option) != nullptr; }
    /// True when at least one of the options is present; false for none.
    bool hasOneOfOptions(const StringList& options) const;
};

} // namespace common
