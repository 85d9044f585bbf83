#include "rizezivor/annotations/AnnotationsWriter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/annotations/ReaderXmlText.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// name="value" with the value escaped so that it reads back exactly.
String annotationAttribute(std::u16string_view name, const String& value) {
    return String(name) + u"=\"" + ReaderXmlText::encodeAttribute(value) + u"\"";
}

} // namespace

String AnnotationsWriter::encodeText(const String& text) { return ReaderXmlText::encodeContent(text); }

String AnnotationsWriter::getAnnotationsFilename(const BookCollection& collection, const Book& book,
                                                 const Chapter& chapter) {
    return u"a-" + collection.getId() + u"-" + book.getBookId() + u"-" + chapter.getChapterNumberAsString(3) + u".xml";
}

String AnnotationsWriter::getAnnotationsXml(const BookCollection& collection, const Book& book, Chapter& chapter) {
    clear();
    addXmlDeclaration();
    addLine(u"<annotations " + annotationAttribute(u"bc", collection.getId()) + u" " +
            annotationAttribute(u"book", book.getBookId()) + u" " +
            annotationAttribute(u"chapter", chapter.getChapterNumberAsString()) + u">");
    auto dateFormat = Annotation::getDateFormat();
    for (const auto& annotation : *chapter.getAnnotations()) {
        const auto& type = annotation->getType();
        // Annotations without a type, or of type NONE, are not kept in the file.
        if (!type || *type == AnnotationType::NONE) continue;
        String start = u"<annotation " + annotationAttribute(u"type", type->getText()) + u" " +
                       annotationAttribute(u"section", StringUtils::nullToEmpty(annotation->getSectionId()));
        if (*type == AnnotationType::HIGHLIGHT) {
            start += u" " + annotationAttribute(u"color", StringUtils::nullToEmpty(annotation->getColor()));
        }
        if (annotation->hasDateModified()) {
            const String date = ReaderDateFormat::format(*dateFormat, *annotation->getDateModified());
            start += u" " + annotationAttribute(u"date", date);
        }
        addLine(1, start + u">");
        if (*type == AnnotationType::BOOKMARK && annotation->hasTitle()) {
            addLine(2, u"<title>" + encodeText(annotation->getTitle()) + u"</title>");
        }
        if (annotation->hasText()) addLine(2, u"<text>" + encodeText(annotation->getText()) + u"</text>");
        addLine(1, String(u"</annotation>"));
    }
    addLine(String(u"</annotations>"));
    return getXmlAsString();
}

} // namespace rizezivor
