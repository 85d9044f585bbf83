#pragma once

#include "common/config/Change.h"
#include "common/config/Changes.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of a text change rules file.
///
/// Each "change" element appends a rule, named by its "name" attribute, to the list; inside
/// it the "name" elements name the rule in the language of their "lang" attribute, and the
/// "find" and "replace" elements set its texts exactly as written. Elements are recognised
/// wherever they stand; all others are passed over, and so are "name", "find" and "replace"
/// outside a "change" element. Every rule read is enabled.
class ChangesXmlHandler : public XmlHandler {
public:
    ChangesXmlHandler() = default;

    void setChanges(std::shared_ptr<Changes> changes) { mChanges = std::move(changes); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    std::shared_ptr<Changes> mChanges;
    std::shared_ptr<Change> mCurrentChange;
    String mCurrentLanguage;
};

} // namespace common
