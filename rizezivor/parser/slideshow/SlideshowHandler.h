#pragma once

#include "common/xml/XmlHandler.h"

#include <memory>

namespace common {
class Translation;
}

namespace rizezivor {

class Slide;
class Slideshow;

/// Fills a slideshow from its XML file. A number or rectangle that does not read, or a slide
/// element outside a slide, stops the read with a message; what came before it stays.
class SlideshowHandler : public common::XmlHandler {
public:
    SlideshowHandler() = default;
    void setSlideshow(std::shared_ptr<Slideshow> slideshow) { mSlideshow = std::move(slideshow); }

    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;

private:
    Slide& currentSlide(const common::String& tag) const;

    std::shared_ptr<Slideshow> mSlideshow;
    std::shared_ptr<Slide> mCurrentSlide;
    std::shared_ptr<common::Translation> mCurrentTranslation;
    bool mTransitionTypeSeen = false;
};

} // namespace rizezivor
