#pragma once

#include "common/xml/XmlHandler.h"
#include "rizezivor/parser/codexa/terms/TermRenderings.h"

#include <memory>

namespace rizezivor {

/// Content handler of a project's renderings: each "TermRendering" adds a rendering under its
/// trimmed "Id" (its "Guess" read as a yes/no word, false otherwise), and "Renderings" inside
/// it sets the text. "Renderings" outside a rendering is ignored; a rendering without "Id"
/// ends the parse.
class TermRenderingsXmlHandler : public common::XmlHandler {
public:
    TermRenderingsXmlHandler() = default;

    void setTermRenderings(std::shared_ptr<TermRenderings> termRenderings) {
        mTermRenderings = std::move(termRenderings);
    }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    std::shared_ptr<TermRenderings> mTermRenderings;
    std::shared_ptr<TermRendering> mCurrentTermRendering;
};

} // namespace rizezivor
