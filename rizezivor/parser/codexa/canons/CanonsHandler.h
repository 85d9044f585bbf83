#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/library/Canons.h"

#include <memory>

namespace rizezivor {

/// Content handler of the editor's canon definitions.
///
/// A start tag spelled exactly "Canon" opens a new canon (its "Id" attribute, when not blank,
/// is the canon's id); end tags are compared in lower case: "book" appends a book code, and
/// "abbreviation", "description", "name", "range", "tradition" set those texts, each only
/// inside a canon and only for non-blank text; "canon" closes the canon.
class CanonsHandler : public common::XmlHandler {
public:
    CanonsHandler() = default;

    void setCanons(std::shared_ptr<Canons> canons) { mCanons = std::move(canons); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<Canons> mCanons;
    std::shared_ptr<Canon> mCurrentCanon;
};

} // namespace rizezivor
