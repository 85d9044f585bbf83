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
        // An annotation of type NONE leaves no trace. One without a type (read with a type this
        // version does not know) is kept, with an empty type: it reads back as such, not lost.
        if (type && *type == AnnotationType::NONE) continue;
        String start = u"<annotation " + annotationAttribute(u"type", type ? type->getText() : String(u"")) + u" " +
                       annotationAttribute(u"section", StringUtils::nullToEmpty(annotation->getSectionId()));
        if (type && *type == AnnotationType::HIGHLIGHT) {
            start += u" " + annotationAttribute(u"color", StringUtils::nullToEmpty(annotation->getColor()));
        }
        if (annotation->hasDateModified()) {
            const String date = ReaderDateFormat::format(*dateFormat, *annotation->getDateModified());
            start += u" " + annotationAttribute(u"date", date);
        }
        addLine(1, start + u">");
        // The reader takes a title for any type: one without a type keeps its title too.
        if ((!type || *type == AnnotationType::BOOKMARK) && annotation->hasTitle()) {
            addLine(2, u"<title>" + encodeText(annotation->getTitle()) + u"</title>");
        }
        if (annotation->hasText()) addLine(2, u"<text>" + encodeText(annotation->getText()) + u"</text>");
        addLine(1, String(u"</annotation>"));
    }
    addLine(String(u"</annotations>"));
    return getXmlAsString();
}

} // namespace rizezivor
