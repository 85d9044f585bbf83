#pragma once

#include "common/xml/XmlParser.h"

#include <memory>

namespace rizezivor {

class Slideshow;

/// The reader of slideshow files: give it the slideshow to fill, then parse. It adds to what
/// the slideshow holds; a failure gives false with the reason in getErrorMessage.
class SlideshowParser : public common::XmlParser {
public:
    SlideshowParser() = default;
    void setSlideshow(std::shared_ptr<Slideshow> slideshow) { mSlideshow = std::move(slideshow); }

protected:
    std::shared_ptr<common::XmlHandler> createHandler() override;

private:
    std::shared_ptr<Slideshow> mSlideshow;
};

} // namespace rizezivor
