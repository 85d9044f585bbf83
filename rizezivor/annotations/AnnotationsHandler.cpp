#include "rizezivor/annotations/AnnotationsHandler.h"

#include "common/lang/Exceptions.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

String AnnotationsHandler::decodeText(const String& text) {
    if (text.isNull()) return text;
    return text.replace(u"\\n", u"\n");
}

void AnnotationsHandler::onStartElement(const String& tag, const common::XmlAttributes& attributes) {
    if (tag == u"annotations") {
        mBookCollectionId = attributes.getValue(String(u"bc"));
        mBookId = attributes.getValue(String(u"book"));
        mChapterNumber = StringUtils::getIntFromString(attributes.getValue(String(u"chapter")));
    } else if (tag == u"annotation") {
        startAnnotation(attributes);
    }
}

void AnnotationsHandler::startAnnotation(const common::XmlAttributes& attributes) {
    const String typeText = attributes.getValue(String(u"type"));
    if (typeText.isNull()) return;
    if (!mAnnotations) throw common::NullPointerException("no annotations list to read into");
    const std::optional<AnnotationType> type = AnnotationType::fromString(typeText);
    auto annotation = std::make_shared<Annotation>(type);
    auto reference = std::make_shared<Reference>(mBookCollectionId, mBookId, mChapterNumber);
    annotation->setReference(reference);
    mAnnotations->add(annotation);
    mCurrentAnnotation = annotation;

    const String section = attributes.getValue(String(u"section"));
    if (StringUtils::isNotBlank(section)) {
        annotation->setSectionId(section);
        reference->setVerseRange(section);
    }
    annotation->setDateModified(attributes.getValue(String(u"date")));
    if (annotation->isType(AnnotationType::HIGHLIGHT)) {
        const String color = attributes.getValue(String(u"color"));
        if (!color.isNull()) annotation->setColor(color);
    }
}

void AnnotationsHandler::onEndElement(const String& tag, const String& text) {
    if (tag == u"annotation") {
        mCurrentAnnotation.reset();
    } else if (!mCurrentAnnotation) {
        return;
    } else if (tag == u"text") {
        mCurrentAnnotation->setText(decodeText(text));
    } else if (tag == u"title") {
        mCurrentAnnotation->setTitle(decodeText(text));
    }
}

} // namespace rizezivor
