#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/library/Canons.h"

#include <memory>

namespace rizezivor {

/// Reader of the editor's canon definitions into `Canons`. Give it the list with setCanons,
/// then parse with parseFile or parseString; canons read before a failure stay.
class CanonsParser : public common::XmlParser {
public:
    CanonsParser() = default;

    void setCanons(std::shared_ptr<Canons> canons) { mCanons = std::move(canons); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<Canons> mCanons;
};

} // namespace rizezivor
