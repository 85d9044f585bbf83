/*
 * Supplies a handler that appends to the list held when createHandler is called.
 */
#include "rizezivor/annotations/AnnotationsParser.h"

#include "rizezivor/annotations/AnnotationsHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> AnnotationsParser::createHandler() {
    return std::make_shared<AnnotationsHandler>(mAnnotations);
}

} // namespace rizezivor
