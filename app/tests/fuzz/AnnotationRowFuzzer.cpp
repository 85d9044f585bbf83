// Feeds arbitrary bytes, read as UTF-8, to the reading of an annotation row from a database the
// app did not write: the text before the first line break as the date column, the rest as the
// details column. Nothing may fail; a date that reads writes back to itself, the details that a
// row gives write and read back to the same fields, and the direct reading of the written form
// gives the parser's fields for every text it takes, and takes every text the app writes. Read
// as the column's bytes themselves (not made UTF-8 first), the date and the details give what
// their decoded texts give.
#include "DB/AnnotationDetails.h"
#include "DB/DBDateFormat.h"
#include "common/json/JsonParser.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

/// The field when set (not blank), else none: what the details keep of it.
String keptText(bool has, const String& text) { return has ? text : String(); }

/// The reference's text form when it has one (a reference without a book has none).
String keptReference(const rizezivor::Annotation& annotation) {
    if (!annotation.hasReference()) return String();
    const String text = annotation.getReference()->getUsfmReferenceString();
    return text.isEmpty() ? String() : text;
}

/// Every field the details set, null kept apart from empty.
void requireSameFields(const rizezivor::Annotation& a, const rizezivor::Annotation& b) {
    require(a.getText() == b.getText() && a.getTitle() == b.getTitle() && a.getColor() == b.getColor() &&
            a.getSectionId() == b.getSectionId());
    require(a.hasReference() == b.hasReference());
    if (a.hasReference()) {
        require(a.getReference()->getUsfmReferenceString() == b.getReference()->getUsfmReferenceString());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const String input = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    const int split = input.indexOf(u'\n');
    const String dateText = split < 0 ? input : input.substring(0, split);
    const String detailsText = split < 0 ? String(u"") : input.substring(split + 1);

    if (auto date = app::DBDateFormat::parse(dateText)) {
        require(app::DBDateFormat::parse(app::DBDateFormat::format(*date)) == date);
        require(app::DBDateFormat::toWholeSecond(*date) <= *date);
    }

    common::JsonParser parser;
    rizezivor::Annotation read(rizezivor::AnnotationType::NOTE);
    if (auto details = parser.parse(detailsText)) app::AnnotationDetails::apply(read, *details);
    rizezivor::Annotation again(rizezivor::AnnotationType::NOTE);
    auto written = parser.parse(app::AnnotationDetails::toJson(read));
    require(written != nullptr);
    app::AnnotationDetails::apply(again, *written);
    require(keptText(read.hasText(), read.getText()) == keptText(again.hasText(), again.getText()));
    require(keptText(read.hasTitle(), read.getTitle()) == keptText(again.hasTitle(), again.getTitle()));
    require(keptText(read.hasColor(), read.getColor()) == keptText(again.hasColor(), again.getColor()));
    require(keptText(read.hasSectionId(), read.getSectionId()) ==
            keptText(again.hasSectionId(), again.getSectionId()));
    require(keptReference(read) == keptReference(again));

    rizezivor::Annotation direct(rizezivor::AnnotationType::NOTE);
    if (app::AnnotationDetails::applyWrittenForm(direct, detailsText.view())) requireSameFields(direct, read);
    rizezivor::Annotation rewritten(rizezivor::AnnotationType::NOTE);
    require(app::AnnotationDetails::applyWrittenForm(rewritten, app::AnnotationDetails::toJson(read).view()));
    requireSameFields(rewritten, again);

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t byteSplit = bytes.find('\n');
    const std::string_view dateBytes = bytes.substr(0, byteSplit);
    const std::string_view detailsBytes = byteSplit == std::string_view::npos ? "" : bytes.substr(byteSplit + 1);
    require(app::DBDateFormat::parse(dateBytes) == app::DBDateFormat::parse(String::fromUtf8(dateBytes)));
    rizezivor::Annotation fromText(rizezivor::AnnotationType::NOTE);
    app::AnnotationDetails::applyText(fromText, String::fromUtf8(detailsBytes), parser);
    rizezivor::Annotation fromBytes(rizezivor::AnnotationType::NOTE);
    app::AnnotationDetails::applyUtf8(fromBytes, detailsBytes, parser);
    requireSameFields(fromBytes, fromText);
    return 0;
}
