#pragma once

#include "common/text/String.h"

#include <string_view>

namespace common {
class JsonObject;
class JsonParser;
}
namespace rizezivor {
class Annotation;
}

namespace app {

/// The "details" column of an annotation row: the annotation's dictionary form
/// (rizezivor::Annotation::toMap) without id, type and date, as one JSON object. Texts are
/// escaped as JSON, so quotes, backslashes and line breaks in a note read back exactly.
class AnnotationDetails {
public:
    /// The members "text", "title", "color", "section" and "ref" (the reference's dotted text)
    /// for the fields that are set, and "deleted" (written as null) for a deleted annotation;
    /// "{}" for none.
    static common::String toJson(const rizezivor::Annotation& annotation);
    /// Sets title, text, colour and section id from the members present (a member that is not
    /// text gives the empty text) and the reference from a "ref" that is not blank. Type, date
    /// and deleted mark are the row's columns and are left alone.
    static void apply(rizezivor::Annotation& annotation, const common::JsonObject& details);
    /// The same from the column's text: the form toJson writes is read directly, any other
    /// text through the parser (unparsable text changes nothing).
    static void applyText(rizezivor::Annotation& annotation, const common::String& details,
                          common::JsonParser& parser);
    /// Sets the fields as apply would when the text is in the form toJson writes (members of
    /// text values, "deleted" may be null, one blank after each comma and colon, the escapes
    /// toJson writes); false, with the annotation unchanged, for any other text.
    static bool applyWrittenForm(rizezivor::Annotation& annotation, std::u16string_view details);
    /// applyText of a non-null column read as its UTF-8 bytes, without making its text first.
    static void applyUtf8(rizezivor::Annotation& annotation, std::string_view details, common::JsonParser& parser);
};

}  // namespace app
