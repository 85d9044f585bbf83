// Reads arbitrary bytes as lines, each a reference text. Checks the hand-written scanner
// against the reference pattern run by the regular-expression engine (book id and chapter),
// and that what the writer writes reads back as an equal reference and the same text.
#include "rizezivor/library/Reference.h"

#include "common/text/Regex.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using common::StringUtils;
using rizezivor::Reference;

void require(bool condition) {
    if (!condition) std::abort();
}

/// The text after the collection id, as the reader finds it.
String restAfterCollection(const String& text) {
    for (char16_t separator : {u'|', u'/'}) {
        int at = text.indexOf(separator);
        if (at >= 0) return text.substring(at + 1);
    }
    common::StringList pieces = StringUtils::split(text, u'.');
    if (pieces.size() > 2 && StringUtils::containsRomanScriptLetter(pieces[0]) &&
        StringUtils::containsRomanScriptLetter(pieces[1])) {
        return text.substring(text.indexOf(u'.') + 1);
    }
    return text;
}

String normalise(const String& rest) {
    return rest.replace(u"%20", u".")
        .replace(u":", u".")
        .replace(u" ", u".")
        .replace(u'\u2013', u'-')
        .replace(u'\u2014', u'-')
        .replace(u'\u2011', u'-');
}

void checkAgainstPattern(const String& line, const Reference& reference) {
    static const common::Regex pattern =
        common::Regex::compile(u"(\\w+)(?:\\.(\\d+)(?:\\.(\\d+))?(?:-(\\d+)(?:\\.(\\d+))?)?)?");
    if (StringUtils::isBlank(line)) {
        require(reference.getBookId().isNull() && reference.getChapterNumber() == -1);
        return;
    }
    common::Matcher matcher = pattern.matcher(normalise(restAfterCollection(line)));
    if (!matcher.find()) {
        require(reference.getBookId() == u"" && reference.getChapterNumber() == -1);
        return;
    }
    require(reference.getBookId() == matcher.group(1));
    String chapter = matcher.group(2);
    require(reference.getChapterNumber() == (chapter.isNull() ? -1 : StringUtils::getIntFromString(chapter)));
}

void checkRoundTrip(const Reference& reference) {
    String written = reference.getUsfmReferenceString();
    if (!reference.hasBookId()) {
        require(written == u"");
        return;
    }
    Reference reread(written);
    require(reread.isEqual(reference));
    require(reread.getUsfmReferenceString() == written);
    (void)reference.getDisplayStringInEnglish();
    (void)reference.compareTo(reread);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const String& line : StringUtils::splitByNewLine(text)) {
        Reference reference(line);
        checkAgainstPattern(line, reference);
        checkRoundTrip(reference);
    }
    return 0;
}
