/*
 * Supplies the base XML parser with a new handler that shares this parser's slideshow and starts
 * with no open slide.
 */
#include "rizezivor/parser/slideshow/SlideshowParser.h"

#include "rizezivor/parser/slideshow/SlideshowHandler.h"

namespace rizezivor {

std::shared_ptr<common::XmlHandler> SlideshowParser::createHandler() {
    auto handler = std::make_shared<SlideshowHandler>();
    handler->setSlideshow(mSlideshow);
    return handler;
}

} // namespace rizezivor
