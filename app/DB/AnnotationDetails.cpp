#include "app/DB/AnnotationDetails.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/AsciiChars.h"
#include "common/text/StringUtils.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace app {

using rizezivor::Annotation;

namespace {

/// The fields a details text sets, as read; a field not named stays none.
struct DetailsFields {
    std::optional<common::String> text;
    std::optional<common::String> title;
    std::optional<common::String> color;
    std::optional<common::String> section;
    std::optional<common::String> reference;
};

/// Reads the form that AnnotationDetails::toJson writes, and only that form: a list of
/// thousands of rows otherwise spends most of its read in the general parser, which builds a
/// whole object for every row. Anything else it leaves to that parser.
class WrittenFormReader {
public:
    explicit WrittenFormReader(std::u16string_view text) : mText(text) {}

    bool read(DetailsFields& fields) {
        if (!take(u"{")) return false;
        if (take(u"}")) return atEnd();
        do {
            if (!readMember(fields)) return false;
        } while (take(u", "));
        return take(u"}") && atEnd();
    }

private:
    bool readMember(DetailsFields& fields) {
        std::u16string_view key;
        if (!readKey(key) || !take(u": ")) return false;
        // "deleted" is the row's own column: toJson writes it as null, and it is not read.
        if (key == Annotation::KEY_DELETED && take(u"null")) return true;
        std::optional<common::String>* field = fieldOf(fields, key);
        // A field named twice is left to the parser's rule for duplicates.
        if (field && field->has_value()) return false;
        std::u16string value;
        if (!readText(value)) return false;
        if (field) *field = common::String(std::move(value));
        return true;
    }

    static std::optional<common::String>* fieldOf(DetailsFields& fields, std::u16string_view key) {
        if (key == Annotation::KEY_TEXT) return &fields.text;
        if (key == Annotation::KEY_TITLE) return &fields.title;
        if (key == Annotation::KEY_COLOR) return &fields.color;
        if (key == Annotation::KEY_SECTION) return &fields.section;
        if (key == Annotation::KEY_REFERENCE) return &fields.reference;
        return nullptr;  // "type", "date" and "deleted" are the row's columns; others mean nothing
    }

    bool readKey(std::u16string_view& key) {
        if (!take(u"\"")) return false;
        const std::size_t end = mText.find(u'"', mAt);
        if (end == std::u16string_view::npos) return false;
        key = mText.substr(mAt, end - mAt);
        mAt = end + 1;
        return key.find(u'\\') == std::u16string_view::npos;
    }

    bool readText(std::u16string& value) {
        if (!take(u"\"")) return false;
        while (mAt < mText.size()) {
            const std::size_t end = mText.find_first_of(u"\"\\", mAt);
            if (end == std::u16string_view::npos) return false;
            value.append(mText.substr(mAt, end - mAt));
            mAt = end + 1;
            if (mText[end] == u'"') return true;
            if (!readEscape(value)) return false;
        }
        return false;
    }

    /// The escapes toJson writes, decoded as the parser decodes them.
    bool readEscape(std::u16string& value) {
        if (mAt >= mText.size()) return false;
        const char16_t letter = mText[mAt++];
        if (letter == u'"' || letter == u'\\' || letter == u'/') {
            value += letter;
            return true;
        }
        if (letter == u'u') return readUnicodeEscape(value);
        const char16_t control = common::AsciiChars::controlOfEscapeLetter(letter);
        if (control == 0) return false;
        value += control;
        return true;
    }

    bool readUnicodeEscape(std::u16string& value) {
        if (mAt + 4 > mText.size()) return false;
        int unit = 0;
        for (std::size_t i = mAt; i < mAt + 4; ++i) {
            const int digit = common::AsciiChars::hexDigitValue(mText[i]);
            if (digit < 0) return false;
            unit = unit * 16 + digit;
        }
        mAt += 4;
        value += static_cast<char16_t>(unit);
        return true;
    }

    bool take(std::u16string_view expected) {
        if (mText.substr(mAt, expected.size()) != expected) return false;
        mAt += expected.size();
        return true;
    }

    bool atEnd() const { return mAt == mText.size(); }

    std::u16string_view mText;
    std::size_t mAt = 0;
};

}  // namespace

common::String AnnotationDetails::toJson(const rizezivor::Annotation& annotation) {
    // The annotation's dictionary form without the row's own columns. The date is left out
    // before the form is made, not after: its text would cost a date formatter per row.
    rizezivor::Annotation undated = annotation;
    undated.setDateModified(std::nullopt);
    common::JsonObject details = undated.toMap();
    details.remove(common::String(Annotation::KEY_TYPE));
    details.remove(common::String(Annotation::KEY_DATE));
    // A reference without a book has no text form, and none would read back.
    if (common::StringUtils::isBlank(details.getValueAsString(common::String(Annotation::KEY_REFERENCE)))) {
        details.remove(common::String(Annotation::KEY_REFERENCE));
    }
    return details.toJsonString();
}

void AnnotationDetails::apply(rizezivor::Annotation& annotation, const common::JsonObject& details) {
    // Type, date and deleted mark are the row's columns: members of those names are left out.
    // The app writes details without them: such details are read as they are, uncopied.
    const auto& members = details.getKeyValuePairs();
    const bool clean = members.count(common::String(Annotation::KEY_TYPE)) == 0 &&
                       members.count(common::String(Annotation::KEY_DATE)) == 0 &&
                       members.count(common::String(Annotation::KEY_DELETED)) == 0;
    if (clean) {
        annotation.fromMap(details);
        return;
    }
    common::JsonObject fields(std::make_shared<common::JsonObject::Map>(members));
    fields.remove(common::String(Annotation::KEY_TYPE));
    fields.remove(common::String(Annotation::KEY_DATE));
    fields.remove(common::String(Annotation::KEY_DELETED));
    annotation.fromMap(fields);
}

void AnnotationDetails::applyText(rizezivor::Annotation& annotation, const common::String& details,
                                  common::JsonParser& parser) {
    if (details.isNull() || applyWrittenForm(annotation, details.view())) return;
    if (auto parsed = parser.parse(details)) apply(annotation, *parsed);
}

bool AnnotationDetails::applyWrittenForm(rizezivor::Annotation& annotation, std::u16string_view details) {
    DetailsFields fields;
    if (!WrittenFormReader(details).read(fields)) return false;
    if (fields.text) annotation.setText(std::move(*fields.text));
    if (fields.title) annotation.setTitle(std::move(*fields.title));
    if (fields.color) annotation.setColor(std::move(*fields.color));
    if (fields.section) annotation.setSectionId(std::move(*fields.section));
    if (fields.reference && common::StringUtils::isNotBlank(*fields.reference)) {
        annotation.setReference(std::make_shared<rizezivor::Reference>(*fields.reference));
    }
    return true;
}

}  // namespace app
