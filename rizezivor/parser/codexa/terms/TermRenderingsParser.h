#pragma once

#include "common/xml/XmlParser.h"
#include "rizezivor/parser/codexa/terms/TermRenderings.h"

#include <memory>

namespace rizezivor {

/// Reader of a project's term renderings into a `TermRenderings`. Give it the list with
/// setTermRenderings, then parse with parseFile or parseString; renderings read before a
/// failure stay.
class TermRenderingsParser : public common::XmlParser {
public:
    TermRenderingsParser() = default;

    void setTermRenderings(std::shared_ptr<TermRenderings> termRenderings) {
        mTermRenderings = std::move(termRenderings);
    }
    const std::shared_ptr<TermRenderings>& getTermRenderings() const noexcept { return mTermRenderings; }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<TermRenderings> mTermRenderings;
};

} // namespace rizezivor
