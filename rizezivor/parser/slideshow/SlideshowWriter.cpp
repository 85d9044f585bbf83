/*
 * Builds the slideshow's XML line by line in the base writer, titles first and then the slides in
 * their order. Small helpers turn names and values into attributes and elements, and the values
 * taken from the slideshow pass through the escaping there. Optional parts of a slide are written
 * only when present, so an absent setting leaves no empty element behind. The number passed to
 * addLine grows with the nesting of the line.
 */
#include "rizezivor/parser/slideshow/SlideshowWriter.h"

#include "common/config/Translation.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/parser/slideshow/Slideshow.h"

namespace rizezivor {

using common::String;

namespace {

/// Line ends and tabs in a value are written as references: a reader turns raw ones into spaces.
String attribute(const char16_t* name, const String& value) {
    // Escaping has to come first: it turns every ampersand into "&amp;", so a reference put in
    // before it, such as "&#10;", would end up as "&amp;#10;". Carriage returns are already
    // handled by escape.
    const String escaped = SlideshowWriter::escape(value).replace(u"\n", u"&#10;").replace(u"\t", u"&#9;");
    return String(u" ") + name + u"=\"" + escaped + u"\"";
}

String element(const char16_t* name, const String& attributes, const String& text) {
    return String(u"<") + name + attributes + u">" + SlideshowWriter::escape(text) + u"</" + name + u">";
}

} // namespace

String SlideshowWriter::escape(const String& text) {
    String out(u"");
    const String source = common::StringUtils::nullToEmpty(text);
    for (char16_t c : source.view()) {
        switch (c) {
        case u'&': out += u"&amp;"; break;
        case u'<': out += u"&lt;"; break;
        case u'>': out += u"&gt;"; break;
        case u'"': out += u"&quot;"; break;
        case u'\'': out += u"&apos;"; break;
        // An XML reader turns a raw carriage return into a line feed, so it is written as a
        // reference in element text too.
        case u'\r': out += u"&#13;"; break;
        default: out += String(std::u16string_view(&c, 1));
        }
    }
    return out;
}

String SlideshowWriter::simplifyPath(const String& path) { return common::StringUtils::nullToEmpty(path).replace(u'\\', u'/'); }

void SlideshowWriter::write() {
    if (!mSlideshow) throw common::NullPointerException("SlideshowWriter: no slideshow");
    // Starting from an empty buffer lets write be called again without repeating the earlier
    // document.
    clear();
    addLine(String(u"<?xml version=\"1.0\" encoding=\"utf-8\"?>"));
    addLine(String(u"<slideshow>"));
    addTitles();
    addSlides();
    addLine(String(u"</slideshow>"));
}

void SlideshowWriter::addTitles() {
    for (const auto& title : mSlideshow->getTitle()) {
        addLine(1, element(u"title", attribute(u"lang", title->getLanguage()), title->getText()));
    }
}

void SlideshowWriter::addSlides() {
    for (const auto& slide : mSlideshow->getSlides()) {
        addLine(1, String(u"<slide>"));
        addAudio(*slide);
        addImages(*slide);
        if (slide->hasNarration()) {
            String narration;
            // Each end is tested by itself, so a narration with only a start gets just that
            // attribute; the helper supplies the leading space.
            if (slide->hasRefStart()) narration += attribute(u"start", slide->getRefStart()->getUsfmReferenceString());
            if (slide->hasRefEnd()) narration += attribute(u"end", slide->getRefEnd()->getUsfmReferenceString());
            addLine(2, u"<narration" + narration + u"/>");
        }
        if (slide->hasMotion()) {
            // Both rectangles are dereferenced on the strength of hasMotion alone, so that test
            // must hold only when both are set.
            addLine(2, u"<motion" + attribute(u"start", slide->getMotionStart()->getAsString()) +
                           attribute(u"end", slide->getMotionEnd()->getAsString()) + u"/>");
        }
        addTiming(*slide);
        if (slide->hasTransition()) {
            addLine(2, element(u"transition",
                               attribute(u"type", slide->getTransitionType()) +
                                   attribute(u"duration", String::number(slide->getTransitionDuration())),
                               slide->getTransitionType()));
        }
        addLine(1, String(u"</slide>"));
    }
}

void SlideshowWriter::addAudio(const Slide& slide) {
    // The background action and volume are written only as attributes, the volume on the
    // background filename, so without either filename the slide gets no audio element.
    if (!slide.hasClipAudioFilename() && !slide.hasBackgroundAudioFilename()) return;
    const bool action = slide.getBackgroundAudioAction() != Slide::NONE;
    addLine(2, u"<audio" + (action ? attribute(u"background", slide.getBackgroundAudioAction()) : String(u"")) + u">");
    if (slide.hasClipAudioFilename()) addLine(3, element(u"filename", String(u""), simplifyPath(slide.getClipAudioFilename())));
    if (slide.hasBackgroundAudioFilename()) {
        const String volume =
            slide.hasBackgroundVolume() ? attribute(u"volume", String::number(slide.getBackgroundVolume())) : String(u"");
        addLine(3, element(u"background-filename", volume, simplifyPath(slide.getBackgroundAudioFilename())));
    }
    addLine(2, String(u"</audio>"));
}

void SlideshowWriter::addImages(const Slide& slide) {
    const auto& images = slide.findImage();
    if (!images) return;
    for (const auto& image : *images) {
        // A picture with a blank language is written like a "default" one, and the handler gives
        // it the language "default" on reading.
        const bool plain = image->getLanguage() == u"default" || common::StringUtils::isBlank(image->getLanguage());
        addLine(2, element(u"image", plain ? String(u"") : attribute(u"lang", image->getLanguage()),
                           simplifyPath(image->getText())));
    }
}

void SlideshowWriter::addTiming(const Slide& slide) {
    // One of the three values is enough: a slide with only a duration of 5 gets a timing element
    // whose single attribute is duration="5".
    if (!slide.hasDuration() && !slide.hasTimingStart() && !slide.hasTimingEnd()) return;
    String attributes;
    if (slide.hasTimingStart()) attributes += attribute(u"start", String::number(slide.getTimingStart()));
    if (slide.hasTimingEnd()) attributes += attribute(u"end", String::number(slide.getTimingEnd()));
    if (slide.hasDuration()) attributes += attribute(u"duration", String::number(slide.getDuration()));
    addLine(2, u"<timing" + attributes + u"/>");
}

} // namespace rizezivor
