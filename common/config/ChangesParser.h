#pragma once

#include "common/config/Changes.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of text change rules into a list: from a changes XML file through the base's
/// parse operations, or from tab-separated lines.
///
/// Give it the list with setChanges first; rules read are appended to what the list holds,
/// and stay there when a parse fails half-way. A parse without a list fails at the first rule.
class ChangesParser : public XmlParser {
public:
    ChangesParser() = default;

    const std::shared_ptr<Changes>& getChanges() const noexcept { return mChanges; }
    void setChanges(std::shared_ptr<Changes> changes) { mChanges = std::move(changes); }

    /// Appends a disabled rule for each line of exactly three tab-separated fields (name, find,
    /// replace); other lines are skipped.
    void readFromTabDelimitedLines(const StringList& lines);

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<Changes> mChanges;
};

} // namespace common
