#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class Annotations;

/// Reads an annotations file into a list: set the list, then the input, then parse. A
/// document that is not well-formed keeps what was read before the error.
class AnnotationsParser : public common::XmlParser {
public:
    AnnotationsParser() = default;

    const std::shared_ptr<Annotations>& getAnnotations() const noexcept { return mAnnotations; }
    void setAnnotations(std::shared_ptr<Annotations> annotations) { mAnnotations = std::move(annotations); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<Annotations> mAnnotations;
};

} // namespace rizezivor
