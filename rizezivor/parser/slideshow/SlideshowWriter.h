#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

#include <memory>

namespace rizezivor {

class Slide;
class Slideshow;

/// Writes a slideshow as its XML file, lines ending in CR LF. Texts and attribute values are
/// escaped as XML, so every character reads back as written. A picture keeps its language
/// unless it is "default"; a slide's timing start and end are written beside its duration; a
/// transition's name is its "type" and also its element text, which the story video tool reads.
class SlideshowWriter : public common::XmlWriter {
public:
    explicit SlideshowWriter(std::shared_ptr<const Slideshow> slideshow) : mSlideshow(std::move(slideshow)) {}

    void write();
    common::String getXmlString() const { return getXmlAsString(); }
    void addTitles();
    void addSlides();
    /// Every backslash as a forward slash.
    static common::String simplifyPath(const common::String& path);
    /// The text escaped for XML text and attribute values ("&amp;" stays "&amp;amp;").
    static common::String escape(const common::String& text);

private:
    void addAudio(const Slide& slide);
    void addImages(const Slide& slide);
    void addTiming(const Slide& slide);

    std::shared_ptr<const Slideshow> mSlideshow;
};

} // namespace rizezivor
