#include "rizezivor/parser/petal/PetalTag.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>

namespace rizezivor {

using common::String;

namespace {

bool isNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
           c == u':' || c == u'-';
}

/// The length of the tag name (one of the names, any letter case) at the position; 0 for none.
int tagNameAt(std::u16string_view text, std::size_t at, const std::vector<std::u16string_view>& names) {
    for (std::u16string_view name : names) {
        if (at + name.size() > text.size()) continue;
        bool same = true;
        for (std::size_t i = 0; i < name.size() && same; ++i) {
            char16_t c = text[at + i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            same = c == name[i];
        }
        if (same && (at + name.size() == text.size() || !isNameCharacter(text[at + name.size()]))) {
            return static_cast<int>(name.size());
        }
    }
    return 0;
}

/// Reads the attributes of a tag's rest as a find loop of the pattern
/// "(?:^|\s)([^\s=\"'/>]+)\s*=\s*(?:\"([^\"]*)\"|'([^']*)')" would, without a regex run: tags
/// are read many times over. White space is Unicode's, as the pattern's "\s".
class AttributeReader {
public:
    explicit AttributeReader(std::u16string_view text) noexcept : mText(text) {}

    /// The next attribute from where the last ended: its name and value; false when none.
    bool next(std::u16string_view& name, std::u16string_view& value) {
        for (std::size_t m = mFrom; m < mText.size(); ++m) {
            if ((m == 0 && readFrom(0, name, value)) || (isSpace(mText[m]) && readFrom(m + 1, name, value))) return true;
        }
        mFrom = mText.size();
        return false;
    }

private:
    static bool isSpace(char16_t c) noexcept {
        return c < 0x80 ? (c == u' ' || (c >= u'\t' && c <= u'\r')) : u_isUWhiteSpace(c);
    }
    static bool isNameCharacter(char16_t c) noexcept {
        return !isSpace(c) && c != u'=' && c != u'"' && c != u'\'' && c != u'/' && c != u'>';
    }

    bool readFrom(std::size_t start, std::u16string_view& name, std::u16string_view& value) {
        std::size_t i = start;
        while (i < mText.size() && isNameCharacter(mText[i])) ++i;
        if (i == start) return false;
        name = mText.substr(start, i - start);
        i = skipSpaces(i);
        if (i >= mText.size() || mText[i] != u'=') return false;
        i = skipSpaces(i + 1);
        if (i >= mText.size() || (mText[i] != u'"' && mText[i] != u'\'')) return false;
        const std::size_t close = closingQuote(mText[i], i + 1);
        if (close == std::u16string_view::npos) return false;
        value = mText.substr(i + 1, close - i - 1);
        mFrom = close + 1;
        return true;
    }

    std::size_t skipSpaces(std::size_t i) const noexcept {
        while (i < mText.size() && isSpace(mText[i])) ++i;
        return i;
    }

    /// The first such quotation mark from the position; each search is kept, so that a tag
    /// with many unclosed values is still read in one pass.
    std::size_t closingQuote(char16_t quote, std::size_t from) {
        Found& found = quote == u'"' ? mDouble : mSingle;
        const bool known = found.searched && found.from <= from && (found.at == std::u16string_view::npos || found.at >= from);
        if (!known) {
            found = {true, from, mText.find(quote, from)};
        }
        return found.at;
    }

    struct Found {
        bool searched = false;
        std::size_t from = 0;
        std::size_t at = std::u16string_view::npos;
    };

    std::u16string_view mText;
    std::size_t mFrom = 0;
    Found mDouble;
    Found mSingle;
};

} // namespace

bool PetalTagScanner::next(PetalTag& tag) {
    const std::u16string_view text = mText.view();
    while (true) {
        const std::size_t open = text.find(u'<', static_cast<std::size_t>(mPosition));
        if (open == std::u16string_view::npos) return false;
        std::size_t at = open + 1;
        const bool closing = at < text.size() && text[at] == u'/';
        if (closing) ++at;
        const int length = tagNameAt(text, at, mNames);
        if (length == 0) {
            mPosition = static_cast<int>(open) + 1;
            continue;
        }
        const std::size_t restStart = at + static_cast<std::size_t>(length);
        const std::size_t close = text.find(u'>', restStart);
        if (close == std::u16string_view::npos) return false;
        tag.start = static_cast<int>(open);
        tag.end = static_cast<int>(close) + 1;
        tag.restStart = static_cast<int>(restStart);
        tag.closing = closing;
        tag.name = String(text.substr(at, static_cast<std::size_t>(length))).toLowerCase();
        tag.rest = String(text.substr(restStart, close - restStart));
        mPosition = tag.end;
        return true;
    }
}

String PetalTag::attribute(std::u16string_view attributeName) const {
    const String wanted(attributeName);
    AttributeReader reader(rest.view());
    std::u16string_view name;
    std::u16string_view value;
    while (reader.next(name, value)) {
        if (String(name).equalsIgnoreCase(wanted)) return String(value);
    }
    return String();
}

String PetalTag::classText() const { return common::StringUtils::nullToEmpty(attribute(u"class")); }

} // namespace rizezivor
