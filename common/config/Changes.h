#pragma once

#include "common/config/Change.h"
#include "common/lang/ObjectList.h"
#include "common/text/String.h"

#include <cstdint>
#include <memory>

namespace common {

/// An ordered list of find-and-replace rules, applied to a text one after another.
///
/// The default mark says that the list holds built-in rules rather than rules that the
/// project set.
class Changes : public ObjectList<Change> {
public:
    using ObjectList<Change>::add;

    Changes() = default;

    bool isDefault() const noexcept { return mDefault; }
    void setDefault(bool isDefault) noexcept { mDefault = isDefault; }

    /// Appends an enabled rule with that default name and empty find and replace texts.
    std::shared_ptr<Change> add(const String& name);
    /// Appends an enabled rule made from the three texts.
    std::shared_ptr<Change> add(const String& name, const String& find, const String& replace);

    /// The text passed through every enabled rule in list order, each rule working on the
    /// previous one's result. A rule that cannot be applied passes its input on unchanged.
    String findAndReplace(const String& text, std::int32_t flags);

    /// Appends a rule for each tab-separated line: one field is the find text, two are find
    /// and replace, three or more are name, find and replace (further fields ignored). Lines
    /// whose find text is blank are skipped.
    void loadFromStrings(const StringList& lines);

private:
    bool mDefault = false;
};

} // namespace common
