#pragma once

#include "reelwright/src/slideshow/TemplateRecords.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace reelwright::slideshow {

/// Reads the template records from the XML of a ".slideshow" file: the child elements "slide"
/// of the root (whatever its name) and, inside each, the elements and attributes of the
/// records; nothing else is read. Documents and external entities are never fetched.
class TemplateReader {
public:
    /// The largest template file read, in bytes.
    static constexpr std::uintmax_t MaxTemplateBytes = std::uintmax_t{8} << 20;
    /// The most slides a template may hold. ffmpeg joins the slides in one filter, one argument
    /// of 130 bytes and more a slide, and the kernel passes at most 128 KiB in one argument, so
    /// no template past about 1,000 slides could become a video; reading a million "<slide/>"
    /// would build records of a hundred times the file's size.
    static constexpr std::size_t MaxSlides = 2000;

    /// Reads the file; a missing, unreadable, too large or malformed file, and one that is not a
    /// regular file (a folder, a named pipe), stops the run as a checked error.
    static SlideshowTemplate readFile(const common::String& path);
    /// Decodes XML text (UTF-8 bytes); malformed XML, and a template of more than MaxSlides
    /// slides (reading stops there), stop the run as a checked error.
    static SlideshowTemplate readText(const std::string& bytes);
};

} // namespace reelwright::slideshow
