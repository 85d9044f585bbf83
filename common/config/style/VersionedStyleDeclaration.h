#pragma once

#include "common/text/String.h"

namespace common {

/// A CSS declaration that an app definition limits to a range of Android versions. A style
/// keeps these as read, whether or not they applied to the build being read for, so that they
/// are written back with their ranges.
class VersionedStyleDeclaration {
public:
    /// Either bound may be null: no limit on that side.
    VersionedStyleDeclaration(const String& property, const String& value, const String& fromVersion,
                              const String& toVersion);

    const String& getProperty() const noexcept { return mProperty; }
    const String& getValue() const noexcept { return mValue; }
    void setValue(const String& value) { mValue = value; }
    const String& getFromVersion() const noexcept { return mFromVersion; }
    bool hasFromVersion() const noexcept { return !mFromVersion.isNull(); }
    const String& getToVersion() const noexcept { return mToVersion; }
    bool hasToVersion() const noexcept { return !mToVersion.isNull(); }

    /// Whether it applied to the build it was read for, and so stands in the style's own
    /// declarations.
    bool isApplied() const noexcept { return mApplied; }
    void setApplied(bool applied) noexcept { mApplied = applied; }
    /// The value that the style held for the property before this declaration applied; null
    /// when it held none. Only the first applied declaration of a property records it.
    const String& getReplacedValue() const noexcept { return mReplacedValue; }
    void setReplacedValue(const String& value) { mReplacedValue = value; }

private:
    String mProperty;
    String mValue;
    String mFromVersion;
    String mToVersion;
    bool mApplied = false;
    String mReplacedValue;
};

} // namespace common
