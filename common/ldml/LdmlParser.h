#pragma once

#include "common/ldml/Ldml.h"
#include "common/xml/XmlParser.h"

#include <memory>

namespace common {

/// Reader of an LDML language definition into an Ldml model.
///
/// Give it the model, run one of the base's parse operations on the file or text, then read
/// the model. Each parse writes into the model the parser holds when it starts; a failed
/// parse keeps what was read before the error. Without a model a parse reads nothing.
class LdmlParser : public XmlParser {
public:
    explicit LdmlParser(std::shared_ptr<Ldml> ldml) : mLdml(std::move(ldml)) {}

    const std::shared_ptr<Ldml>& getLdml() const noexcept { return mLdml; }
    void setLdml(std::shared_ptr<Ldml> ldml) { mLdml = std::move(ldml); }

protected:
    std::shared_ptr<XmlHandler> createHandler() override;

private:
    std::shared_ptr<Ldml> mLdml;
};

} // namespace common
