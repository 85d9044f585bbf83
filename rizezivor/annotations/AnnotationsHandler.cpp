/*
 * Rebuilds annotations from the XML events of an annotations file and appends them to the list it
 * was given. The root element comes first and leaves the collection, book and chapter in members,
 * from which every annotation's reference is made. A start tag creates the current annotation from
 * its attributes, the end tags of its child elements fill in text and title, and its own end tag
 * closes it.
 */
#include "rizezivor/annotations/AnnotationsHandler.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/annotations/ReaderXmlText.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

String annotationAttributeValue(const common::XmlAttributes& attributes, const char16_t* name) {
    return ReaderXmlText::decodeAttribute(attributes.getValue(String(name)));
}

} // namespace

AnnotationsHandler::AnnotationsHandler(std::shared_ptr<Annotations> annotations)
    : mAnnotations(std::move(annotations)) {}

// Defined here because the header only forward-declares icu::SimpleDateFormat, and deleting it
// through the unique_ptr needs the complete type.
AnnotationsHandler::~AnnotationsHandler() = default;

String AnnotationsHandler::decodeText(const String& text) { return ReaderXmlText::decodeContent(text); }

void AnnotationsHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag == u"annotations") {
        mBookCollectionId = annotationAttributeValue(attributes, u"bc");
        mBookId = annotationAttributeValue(attributes, u"book");
        mChapterNumber = StringUtils::getIntFromString(attributes.getValue(String(u"chapter")));
    } else if (tag == u"annotation") {
        startAnnotation(attributes);
    }
}

void AnnotationsHandler::startAnnotation(const common::XmlAttributes& attributes) {
    const String typeText = attributes.getValue(String(u"type"));
    // An element without a type leaves no current annotation, so onEndElement ignores its text and
    // title as well.
    if (typeText.isNull()) return;
    // Without a list the reading fails here, as the parser's callers expect, instead of crashing.
    if (!mAnnotations) throw common::NullPointerException("no annotations list to read into");
    const std::optional<AnnotationType> type = AnnotationType::fromString(typeText);
    auto annotation = std::make_shared<Annotation>(type);
    auto reference = std::make_shared<Reference>(mBookCollectionId, mBookId, mChapterNumber);
    annotation->setReference(reference);
    // Added before the other attributes and the child elements are read, so an annotation cut off
    // by a later error stays in the list with what it has so far.
    mAnnotations->add(annotation);
    mCurrentAnnotation = annotation;

    const String section = annotationAttributeValue(attributes, u"section");
    if (StringUtils::isNotBlank(section)) {
        annotation->setSectionId(section);
        reference->setVerseRange(section);
    }
    const String date = attributes.getValue(String(u"date"));
    if (StringUtils::isNotBlank(date)) {
        // One formatter for the whole file: making one costs far more than reading a date.
        if (!mDateFormat) mDateFormat = Annotation::getDateFormat();
        // A date that cannot be read leaves the annotation undated; the annotation itself is kept.
        if (auto read = ReaderDateFormat::parse(*mDateFormat, date)) annotation->setDateModified(*read);
    }
    if (annotation->isType(AnnotationType::HIGHLIGHT)) {
        const String color = annotationAttributeValue(attributes, u"color");
        if (!color.isNull()) annotation->setColor(color);
    }
}

void AnnotationsHandler::onEndElement(const String& tag, const String& text) {
    if (tag == u"annotation") {
        mCurrentAnnotation.reset();
    } else if (!mCurrentAnnotation) {
        // Skips a text or title that belongs to no open annotation, which also protects the uses
        // of the pointer below.
        return;
    } else if (tag == u"text") {
        mCurrentAnnotation->setText(decodeText(text));
    } else if (tag == u"title") {
        mCurrentAnnotation->setTitle(decodeText(text));
    }
}

} // namespace rizezivor
