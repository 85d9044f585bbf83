/*
 * Turns the XML reader's start and end events into calls on the slideshow that is set before the
 * read. Start events open a slide or translation and take over attributes, while end events bring
 * the element text, which goes to what is still open. The open slide and translation are shared
 * pointers carried from one event to the next, so a slide is filled in place after it has joined
 * the slideshow. With no slideshow set, every event is ignored.
 */
#include "rizezivor/parser/slideshow/SlideshowHandler.h"

#include "common/config/Translation.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/xml/XmlAttributes.h"
#include "rizezivor/parser/slideshow/Slideshow.h"
#include "rizezivor/parser/slideshow/SlideshowWriter.h"

#include <charconv>
#include <string>

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

/// The attribute, or null when it is absent or blank.
String given(const common::XmlAttributes& attributes, const char16_t* name) {
    // Blank becomes null so that callers need one test, and a volume of " " leaves the slide's
    // setting alone instead of failing as a number.
    const String value = attributes.getValue(String(name));
    return StringUtils::isBlank(value) ? String() : value;
}

std::int32_t integer(const String& text, const char16_t* name) {
    const std::string utf8 = text.toUtf8();
    std::int32_t value = 0;
    // std::from_chars takes a minus but no plus, so a leading plus is stepped over; "+" alone
    // stays in place and fails.
    const char* first = utf8.data() + (utf8.size() > 1 && utf8[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, utf8.data() + utf8.size(), value);
    // The whole text must be used up: "12" gives 12, while "12px" stops after the 2 and throws, as
    // does a value beyond 32 bits.
    if (error != std::errc() || end != utf8.data() + utf8.size() || first == end) {
        throw common::InvalidArgumentException("\"" + String(name).toUtf8() + "\" is not a whole number: " + utf8);
    }
    return value;
}

common::ImageRect rectangle(const String& text) {
    const auto rect = common::ImageRect::fromString(text);
    if (!rect) throw common::InvalidArgumentException("ImageRect must contain four values: " + text.toUtf8());
    return *rect;
}

} // namespace

Slide& SlideshowHandler::currentSlide(const String& tag) const {
    if (!mCurrentSlide) throw common::InvalidArgumentException("\"" + tag.toUtf8() + "\" outside a slide");
    return *mCurrentSlide;
}

void SlideshowHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (!mSlideshow) return;
    if (tag == u"slide") {
        mCurrentSlide = mSlideshow->addSlide();
    } else if (tag == u"narration") {
        // Narration outside a slide is passed over, without the exception that currentSlide
        // throws.
        if (!mCurrentSlide) return;
        if (const String start = given(attributes, u"start"); !start.isNull()) mCurrentSlide->setRefStart(start);
        if (const String end = given(attributes, u"end"); !end.isNull()) mCurrentSlide->setRefEnd(end);
    } else if (tag == u"image") {
        const String lang = given(attributes, u"lang");
        // The text is empty for now; the matching end event fills it through mCurrentTranslation.
        // A picture without a language is filed under "default", a name the writer leaves out
        // again.
        mCurrentTranslation = currentSlide(tag).getImage().add(lang.isNull() ? String(u"default") : lang, String(u""));
    } else if (tag == u"title") {
        mCurrentTranslation = mSlideshow->getTitle().add(attributes.getValue(String(u"lang")), String(u""));
    } else if (tag == u"audio") {
        if (const String action = given(attributes, u"background"); !action.isNull()) {
            currentSlide(tag).setBackgroundAudioAction(action);
        }
    } else if (tag == u"background-filename") {
        if (const String volume = given(attributes, u"volume"); !volume.isNull()) {
            currentSlide(tag).setBackgroundVolume(integer(volume, u"volume"));
        }
    } else if (tag == u"timing") {
        Slide& slide = currentSlide(tag);
        if (const String v = given(attributes, u"start"); !v.isNull()) slide.setTimingStart(integer(v, u"start"));
        if (const String v = given(attributes, u"end"); !v.isNull()) slide.setTimingEnd(integer(v, u"end"));
        if (const String v = given(attributes, u"duration"); !v.isNull()) slide.setDuration(integer(v, u"duration"));
    } else if (tag == u"motion") {
        Slide& slide = currentSlide(tag);
        if (const String v = given(attributes, u"start"); !v.isNull()) slide.setMotionStart(rectangle(v));
        if (const String v = given(attributes, u"end"); !v.isNull()) slide.setMotionEnd(rectangle(v));
    } else if (tag == u"transition") {
        Slide& slide = currentSlide(tag);
        if (const String v = given(attributes, u"duration"); !v.isNull()) slide.setTransitionDuration(integer(v, u"duration"));
        const String type = given(attributes, u"type");
        // Set anew at each transition, so the end event uses the element text only when this
        // element had no type. With type "fade" and text "wipe" the slide keeps "fade".
        mTransitionTypeSeen = !type.isNull();
        if (mTransitionTypeSeen) slide.setTransitionType(type);
    }
}

void SlideshowHandler::onEndElement(const String& tag, const String& text) {
    if (!mSlideshow) return;
    if (tag == u"slide") {
        // The slide stays in the slideshow; dropping the pointer makes slide elements that follow
        // count as outside a slide.
        mCurrentSlide.reset();
    } else if (tag == u"image" || tag == u"title") {
        if (mCurrentTranslation) mCurrentTranslation->setText(text);
        mCurrentTranslation.reset();
    } else if (tag == u"photostage-project") {
        mSlideshow->setPhotostageProjectFilename(text);
    } else if (tag == u"filename") {
        currentSlide(tag).setClipAudioFilename(text);
    } else if (tag == u"background-filename") {
        currentSlide(tag).setBackgroundAudioFilename(text);
    } else if (tag == u"transition" && !mTransitionTypeSeen && StringUtils::isNotBlank(text)) {
        // The name as element text, as the story video tool reads it, when no attribute gives it.
        currentSlide(tag).setTransitionType(StringUtils::trim(text));
    }
}

} // namespace rizezivor
