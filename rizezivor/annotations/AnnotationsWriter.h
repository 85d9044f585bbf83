#pragma once

#include "common/text/String.h"
#include "common/writer/XmlWriter.h"

#include <memory>

namespace rizezivor {

class Book;
class BookCollection;
class Chapter;

/// Writes and names the annotations file of one chapter: an XML document with the root
/// "annotations" (collection, book and chapter) and one "annotation" element per highlight,
/// note or bookmark. Attribute values are escaped, so odd ids or colours still read back.
class AnnotationsWriter : public common::XmlWriter {
public:
    AnnotationsWriter() = default;

    /// The whole document for the chapter's annotations; one writer serves many chapters.
    common::String getAnnotationsXml(const BookCollection& collection, const Book& book, Chapter& chapter);
    /// The text escaped for XML, every line break written as a backslash and "n", and what
    /// that form cannot carry escaped (ReaderXmlText::encodeContent).
    static common::String encodeText(const common::String& text);
    /// "a-" + collection id + "-" + book id + "-" + chapter number of at least three digits + ".xml".
    static common::String getAnnotationsFilename(const BookCollection& collection, const Book& book,
                                                 const Chapter& chapter);
};

} // namespace rizezivor
