#pragma once

#include "common/text/String.h"

namespace common {

/// A command-line style option with an optional value.
class Param {
public:
    explicit Param(const String& option);
    Param(const String& option, const String& value);

    const String& getOption() const noexcept { return mOption; }
    /// Stores the option without its one leading marker, "-" or "/"; a null text is a
    /// null-reference error.
    void setOption(const String& option);
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }
    /// True when the value is not blank.
    bool hasValue() const noexcept;

private:
    String mOption;
    String mValue;
};

} // namespace common
