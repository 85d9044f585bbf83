#include "app/DB/AnnotationDetails.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "common/text/AsciiChars.h"
#include "common/text/StringUtils.h"
#include "common/text/Utf8Decoding.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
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
/// whole object for every row. Anything else it leaves to that parser. The text is UTF-16
/// code units or the column's UTF-8 bytes: every byte of the form's own punctuation and
/// names is ASCII, which no byte of a longer UTF-8 sequence is, and only the values are
/// decoded, straight into their texts, as String::fromUtf8 decodes the whole column.
template <typename Char>
class WrittenFormReader {
public:
    using View = std::basic_string_view<Char>;

    explicit WrittenFormReader(View text) : mText(text) {}

    bool read(DetailsFields& fields) {
        if (!take("{")) return false;
        if (take("}")) return atEnd();
        do {
            if (!readMember(fields)) return false;
        } while (take(", "));
        return take("}") && atEnd();
    }

private:
    bool readMember(DetailsFields& fields) {
        View key;
        if (!readKey(key) || !take(": ")) return false;
        // "deleted" is the row's own column: toJson writes it as null, and it is not read.
        if (isKey(key, Annotation::KEY_DELETED) && take("null")) return true;
        std::optional<common::String>* field = fieldOf(fields, key);
        // A field named twice is left to the parser's rule for duplicates.
        if (field && field->has_value()) return false;
        std::u16string value;
        if (!readText(value)) return false;
        if (field) *field = common::String(std::move(value));
        return true;
    }

    /// Whether the key is the ASCII name.
    static bool isKey(View key, std::u16string_view name) noexcept {
        if (key.size() != name.size()) return false;
        for (std::size_t i = 0; i < key.size(); ++i) {
            if (static_cast<char16_t>(key[i]) != name[i]) return false;
        }
        return true;
    }

    static std::optional<common::String>* fieldOf(DetailsFields& fields, View key) {
        if (isKey(key, Annotation::KEY_TEXT)) return &fields.text;
        if (isKey(key, Annotation::KEY_TITLE)) return &fields.title;
        if (isKey(key, Annotation::KEY_COLOR)) return &fields.color;
        if (isKey(key, Annotation::KEY_SECTION)) return &fields.section;
        if (isKey(key, Annotation::KEY_REFERENCE)) return &fields.reference;
        return nullptr;  // "type", "date" and "deleted" are the row's columns; others mean nothing
    }

    bool readKey(View& key) {
        if (!take("\"")) return false;
        const std::size_t end = mText.find(Char('"'), mAt);
        if (end == View::npos) return false;
        key = mText.substr(mAt, end - mAt);
        mAt = end + 1;
        return key.find(Char('\\')) == View::npos;
    }

    bool readText(std::u16string& value) {
        if (!take("\"")) return false;
        while (mAt < mText.size()) {
            const std::size_t end = quoteOrBackslash(mAt);
            if (end == View::npos) return false;
            appendUnits(value, mText.substr(mAt, end - mAt));
            mAt = end + 1;
            if (mText[end] == Char('"')) return true;
            if (!readEscape(value)) return false;
        }
        return false;
    }

    static void appendUnits(std::u16string& value, std::u16string_view units) { value.append(units); }

    static void appendUnits(std::u16string& value, std::string_view utf8) {
        const std::size_t before = value.size();
        value.resize(before + utf8.size());
        value.resize(before + common::utf8ToUtf16(utf8, value.data() + before));
    }

    /// The first quote or backslash from `from` on; npos when there is none. One pass that
    /// tests each unit twice: the general search tries every unit against a set.
    std::size_t quoteOrBackslash(std::size_t from) const noexcept {
        const Char* data = mText.data();
        for (std::size_t i = from; i < mText.size(); ++i) {
            if (data[i] == Char('"') || data[i] == Char('\\')) return i;
        }
        return View::npos;
    }

    /// The escapes toJson writes, decoded as the parser decodes them.
    bool readEscape(std::u16string& value) {
        if (mAt >= mText.size()) return false;
        const char16_t letter = unit(mText[mAt++]);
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
        int code = 0;
        for (std::size_t i = mAt; i < mAt + 4; ++i) {
            const int digit = common::AsciiChars::hexDigitValue(unit(mText[i]));
            if (digit < 0) return false;
            code = code * 16 + digit;
        }
        mAt += 4;
        value += static_cast<char16_t>(code);
        return true;
    }

    /// A code unit as the ASCII tests take it: a byte of a longer UTF-8 sequence is none of them.
    static char16_t unit(Char c) noexcept {
        if constexpr (sizeof(Char) == 1) {
            return static_cast<unsigned char>(c) < 0x80 ? static_cast<char16_t>(c) : u'\uFFFD';
        } else {
            return c;
        }
    }

    bool take(std::string_view expected) {
        if (mText.size() - mAt < expected.size()) return false;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (mText[mAt + i] != Char(expected[i])) return false;
        }
        mAt += expected.size();
        return true;
    }

    bool atEnd() const { return mAt == mText.size(); }

    View mText;
    std::size_t mAt = 0;
};

/// Sets what the fields name, as AnnotationDetails::apply would.
void applyFields(Annotation& annotation, DetailsFields& fields) {
    if (fields.text) annotation.setText(std::move(*fields.text));
    if (fields.title) annotation.setTitle(std::move(*fields.title));
    if (fields.color) annotation.setColor(std::move(*fields.color));
    if (fields.section) annotation.setSectionId(std::move(*fields.section));
    if (fields.reference && common::StringUtils::isNotBlank(*fields.reference)) {
        annotation.setReference(std::make_shared<rizezivor::Reference>(*fields.reference));
    }
}

/// Sets what details in the app's own written form name; false, changing nothing, for any
/// other text.
template <typename Char>
bool applyWritten(Annotation& annotation, std::basic_string_view<Char> details) {
    DetailsFields fields;
    if (!WrittenFormReader<Char>(details).read(fields)) return false;
    applyFields(annotation, fields);
    return true;
}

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
    return applyWritten(annotation, details);
}

void AnnotationDetails::applyUtf8(rizezivor::Annotation& annotation, std::string_view details,
                                  common::JsonParser& parser) {
    if (applyWritten(annotation, details)) return;
    if (auto parsed = parser.parse(common::String::fromUtf8(details))) apply(annotation, *parsed);
}

}  // namespace app
