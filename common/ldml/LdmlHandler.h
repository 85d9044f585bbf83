#pragma once

#include "common/ldml/Ldml.h"
#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {

/// Content handler of an LDML document: fills the identity, the "tessel:" name, abbreviation
/// and sort-rules type, the "alias" source and the rules in the XML collation form. Element
/// names are compared as written, prefix included; everything else is passed over.
///
/// The identity subtags ("language", "script", "territory", "variant") are read only inside
/// "identity": a full locale file also lists display names under elements of the same names.
class LdmlHandler : public XmlHandler {
public:
    LdmlHandler() = default;

    void setLdml(std::shared_ptr<Ldml> ldml) { mLdml = std::move(ldml); }

    void onStartElement(const String& tag, const XmlAttributes& attributes) override;
    void onEndElement(const String& tag, const String& text) override;

private:
    bool readIdentity(const String& tag, const XmlAttributes& attributes);
    bool readExtension(const String& tag, const XmlAttributes& attributes);
    void readRuleStart(const String& tag);

    std::shared_ptr<Ldml> mLdml;
    /// The reset rule whose element is open; null between resets.
    std::shared_ptr<LdmlResetRule> mCurrentResetRule;
};

} // namespace common
