// Reads arbitrary bytes as an annotations file, writes what was read and reads that again:
// the writer's document always reads whole and gives the same annotations. Inputs whose first
// byte is odd are taken instead as UTF-16 code units of a text (unpaired surrogates and
// controls included) put into every field the file keeps: it must come back unchanged.
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/annotations/AnnotationsParser.h"
#include "rizezivor/annotations/AnnotationsWriter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include "common/build/TomewrightProgram.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <unicode/timezone.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

namespace {

using common::String;
using common::StringUtils;
using rizezivor::Annotation;
using rizezivor::Annotations;
using rizezivor::AnnotationType;

void require(bool condition) {
    if (!condition) std::abort();
}

struct FuzzChapter {
    std::shared_ptr<rizezivor::BookCollection> collection =
        std::make_shared<rizezivor::BookCollection>(String(u"C01"), common::TomewrightProgram::QELMO);
    std::shared_ptr<rizezivor::Book> book = std::make_shared<rizezivor::Book>();
    std::shared_ptr<rizezivor::Chapter> chapter = std::make_shared<rizezivor::Chapter>(0, 3);
};

std::shared_ptr<Annotations> readAnnotations(const std::string& bytes, bool& whole) {
    auto annotations = std::make_shared<Annotations>();
    rizezivor::AnnotationsParser parser;
    parser.setAnnotations(annotations);
    std::istringstream stream(bytes);
    parser.setInputStream(stream);
    whole = parser.parse();
    return annotations;
}

std::string writeAnnotations(FuzzChapter& place, const Annotations& annotations) {
    place.book->setBookId(u"GEN");
    place.chapter->getAnnotations()->clear();
    for (const auto& annotation : annotations) place.chapter->getAnnotations()->add(annotation);
    rizezivor::AnnotationsWriter writer;
    return writer.getAnnotationsXml(*place.collection, *place.book, *place.chapter).toUtf8();
}

// Only NONE leaves no trace; an annotation without a type is kept as one.
bool isKept(const Annotation& annotation) { return !annotation.isType(AnnotationType::NONE); }

void checkSame(const Annotation& before, const Annotation& after) {
    require(after.getType() == before.getType());
    require(after.getSectionId() == (before.hasSectionId() ? before.getSectionId() : String()));
    require(after.getDateAsString() == before.getDateAsString());
    require(after.getText() == (before.hasText() ? before.getText() : String()));
    if (before.isType(AnnotationType::HIGHLIGHT)) require(after.getColor() == StringUtils::nullToEmpty(before.getColor()));
    if (before.isType(AnnotationType::BOOKMARK) || !before.getType()) {
        require(after.getTitle() == (before.hasTitle() ? before.getTitle() : String()));
    }
}

void checkFileRoundTrip(const std::string& bytes) {
    bool whole = false;
    auto read = readAnnotations(bytes, whole);
    FuzzChapter place;
    const std::string written = writeAnnotations(place, *read);
    auto again = readAnnotations(written, whole);
    require(whole);
    int next = 0;
    for (const auto& annotation : *read) {
        if (!isKept(*annotation)) continue;
        require(next < again->size());
        checkSame(*annotation, *again->get(next++));
    }
    require(next == again->size());
}

void checkTextRoundTrip(const std::uint8_t* data, std::size_t size) {
    std::u16string units;
    for (std::size_t i = 1; i + 1 < size; i += 2) units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    const String text(units);
    FuzzChapter place;
    auto annotations = std::make_shared<Annotations>();
    auto highlight = std::make_shared<Annotation>(AnnotationType::HIGHLIGHT, text);
    highlight->setSectionId(text);
    highlight->setText(text);
    annotations->add(highlight);
    auto bookmark = std::make_shared<Annotation>(AnnotationType::BOOKMARK);
    bookmark->setTitle(text);
    annotations->add(bookmark);
    place.collection = std::make_shared<rizezivor::BookCollection>(text, common::TomewrightProgram::QELMO);
    bool whole = false;
    auto read = readAnnotations(writeAnnotations(place, *annotations), whole);
    require(whole && read->size() == 2);
    // Line breaks read as line feeds; every other code unit comes back as it was.
    const String lines = text.replace(u"\r\n", u"\n");
    require(read->get(0)->getColor() == text);
    // The collection keeps its id as it takes it (it may trim it).
    require(read->get(0)->getReference()->getBookCollectionId() == place.collection->getId());
    if (StringUtils::isNotBlank(text)) {
        require(read->get(0)->getSectionId() == text);
        require(read->get(0)->getText() == lines);
        require(read->get(1)->getTitle() == lines);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    icu::TimeZone::adoptDefault(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && (data[0] & 1) != 0) {
        checkTextRoundTrip(data, size);
    } else {
        checkFileRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    }
    return 0;
}
