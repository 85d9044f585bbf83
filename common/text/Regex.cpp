/*
 * Wraps the ICU regular expression engine behind Regex, which holds a shared compiled pattern, and
 * Matcher, which holds the state of one search. Each Regex operation creates a new Matcher, so
 * searches do not disturb one another. Every ICU status is turned into an exception of this
 * library, mostly through Matcher::check. For replacements, find() and appendReplacement()
 * alternate and appendTail() closes the output.
 */
#include "common/text/Regex.h"

#include "common/text/Exceptions.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace common {

// Flags are handed to ICU as plain numbers, so the values repeated in the header, which does not
// include the ICU one, must agree with it.
static_assert(int(Regex::CaseInsensitive) == int(UREGEX_CASE_INSENSITIVE) &&
              int(Regex::Comments) == int(UREGEX_COMMENTS) && int(Regex::DotAll) == int(UREGEX_DOTALL) &&
              int(Regex::Multiline) == int(UREGEX_MULTILINE) && int(Regex::Literal) == int(UREGEX_LITERAL) &&
              int(Regex::UnixLines) == int(UREGEX_UNIX_LINES));

namespace {

icu::UnicodeString toUnicode(const String& text) {
    return icu::UnicodeString(text.data(), text.length());
}

std::shared_ptr<const icu::RegexPattern> compilePattern(const String& pattern, uint32_t flags) {
    if (pattern.isNull()) throw NullPointerException("regular expression is null");
    UParseError parseError{};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(toUnicode(pattern), flags, parseError, status));
    // A pattern that fails to compile is reported with its text and the offset at which ICU
    // stopped.
    if (U_FAILURE(status)) {
        throw PatternSyntaxException(std::string(u_errorName(status)) + " in regular expression \"" +
                                     pattern.toUtf8() + "\" at offset " + std::to_string(parseError.offset));
    }
    return std::shared_ptr<const icu::RegexPattern>(std::move(compiled));
}

} // namespace

Regex::Regex(std::shared_ptr<const icu::RegexPattern> pattern, String source, int32_t timeLimit)
    : mPattern(std::move(pattern)), mSource(std::move(source)), mTimeLimit(timeLimit) {}

Regex Regex::compile(const String& pattern, uint32_t flags) {
    // A limit of 0 means none: the Matcher constructor sets one only for values above 0.
    return Regex(compilePattern(pattern, flags), pattern, 0);
}

Regex Regex::fromData(const String& pattern, uint32_t flags) {
    return Regex(compilePattern(pattern, flags), pattern, kDataTimeLimit);
}

String Regex::quote(const String& text) {
    String out(u"\\Q");
    // A "\E" inside the text would end the quoting early. It is replaced by an end of quote, an
    // escaped backslash with a plain E, and a new start, so "a\Eb" becomes "\Qa\E\\E\Qb\E".
    if (!text.isNull()) out.append(text.replace(u"\\E", u"\\E\\\\E\\Q"));
    out.append(u"\\E");
    return out;
}

String Regex::quoteForClass(const String& text) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    String out(u"");
    if (text.isNull()) return out;
    // The loop goes by code units. Both halves of a surrogate pair reach the last branch and are
    // copied in order, so the pair stays whole.
    for (char16_t c : text) {
        bool asciiAlnum = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
        if (asciiAlnum) {
            out.append(c);
        } else if (c > 0x20 && c < 0x7F) {
            // A backslash before an ASCII character that is no letter or digit always stands
            // for that character, inside a class and outside.
            out.append(u'\\');
            out.append(c);
        } else if (c <= 0x20 || c == 0x7F || (c >= 0x80 && c <= 0xA0) || c == 0x1680 || (c >= 0x2000 && c <= 0x200F) ||
                   (c >= 0x2028 && c <= 0x202F) || c == 0x205F || c == 0x3000 || c == 0xFEFF) {
            // White space and invisible characters: a visible escape that the comments mode
            // of the engine cannot drop.
            out.append(u"\\u");
            for (int shift = 12; shift >= 0; shift -= 4) out.append(kHex[(c >> shift) & 0xF]);
        } else {
            out.append(c);
        }
    }
    return out;
}

String Regex::quoteReplacement(const String& text) {
    String out(u"");
    for (char16_t c : text) {
        // These are the two characters with a meaning in a replacement; "$1" becomes "\$1" and is
        // inserted as those two characters instead of group 1.
        if (c == u'\\' || c == u'$') out.append(u'\\');
        out.append(c);
    }
    return out;
}

Matcher Regex::matcher(const String& text) const {
    // A default-constructed Regex has no pattern and fails here, on first use.
    if (!mPattern) throw InvalidArgumentException("regular expression not compiled");
    return Matcher(mPattern, text, mTimeLimit, mSource);
}

bool Regex::matches(const String& text) const { return matcher(text).matches(); }

bool Regex::find(const String& text) const { return matcher(text).find(); }

String Regex::replaceAll(const String& text, const String& replacement) const {
    Matcher m = matcher(text);
    String out(u"");
    while (m.find()) m.appendReplacement(out, replacement);
    // Needed even without a match, when it copies the whole text.
    m.appendTail(out);
    return out;
}

String Regex::replaceFirst(const String& text, const String& replacement) const {
    Matcher m = matcher(text);
    String out(u"");
    if (m.find()) m.appendReplacement(out, replacement);
    m.appendTail(out);
    return out;
}

// The text is copied to the heap before the ICU matcher is made, because that matcher keeps
// referring to it. Its address also stays the same when a Matcher is moved.
Matcher::Matcher(std::shared_ptr<const icu::RegexPattern> pattern, const String& text, int32_t timeLimit,
                 const String& source)
    : mPattern(std::move(pattern)), mText(std::make_unique<icu::UnicodeString>(toUnicode(text))), mSource(source) {
    UErrorCode status = U_ZERO_ERROR;
    mMatcher.reset(mPattern->matcher(*mText, status));
    check(status);
    if (timeLimit > 0) {
        mMatcher->setTimeLimit(timeLimit, status);
        check(status);
    }
}

// Defined here and not in the header, because the unique_ptr members need the complete ICU types,
// which the header only declares.
Matcher::Matcher(Matcher&&) noexcept = default;
Matcher& Matcher::operator=(Matcher&&) noexcept = default;
Matcher::~Matcher() = default;

void Matcher::check(int code) const {
    auto status = static_cast<UErrorCode>(code);
    if (U_SUCCESS(status)) return;
    // Running out of backtracking stack is reported like running out of time, so callers handle a
    // pattern that costs too much in one place. Other failures, such as asking for a group before
    // any match, become InvalidArgumentException.
    if (status == U_REGEX_TIME_OUT || status == U_REGEX_STACK_OVERFLOW) {
        throw RegexTimeoutException("regular expression \"" + mSource.toUtf8() + "\" ran past its limit");
    }
    throw InvalidArgumentException(std::string("regular expression failed: ") + u_errorName(status));
}

bool Matcher::matches() {
    UErrorCode status = U_ZERO_ERROR;
    bool result = mMatcher->matches(status);
    check(status);
    return result;
}

bool Matcher::find() {
    UErrorCode status = U_ZERO_ERROR;
    bool result = mMatcher->find(status);
    check(status);
    return result;
}

bool Matcher::find(int start) {
    UErrorCode status = U_ZERO_ERROR;
    // A start outside the text makes ICU report an error, which check() raises; it does not count
    // as a missing match.
    bool result = mMatcher->find(start, status);
    check(status);
    return result;
}

bool Matcher::lookingAt() {
    UErrorCode status = U_ZERO_ERROR;
    bool result = mMatcher->lookingAt(status);
    check(status);
    return result;
}

bool Matcher::lookingAt(int start) {
    UErrorCode status = U_ZERO_ERROR;
    bool result = mMatcher->lookingAt(start, status);
    check(status);
    return result;
}

int Matcher::start(int group) const {
    UErrorCode status = U_ZERO_ERROR;
    // ICU gives -1 for a group that exists but took no part in the match.
    int result = mMatcher->start(group, status);
    check(status);
    return result;
}

int Matcher::end(int group) const {
    UErrorCode status = U_ZERO_ERROR;
    int result = mMatcher->end(group, status);
    check(status);
    return result;
}

String Matcher::group(int group) const {
    UErrorCode status = U_ZERO_ERROR;
    // A negative start has two causes. After a failure check() throws; with a good status the
    // group was simply not part of the match, and null tells that apart from a group that matched
    // the empty text.
    if (mMatcher->start(group, status) < 0) {
        check(status);
        return String();
    }
    icu::UnicodeString result = mMatcher->group(group, status);
    check(status);
    return String(std::u16string(result.getBuffer(), static_cast<std::size_t>(result.length())));
}

String Matcher::group(const String& name) const {
    UErrorCode status = U_ZERO_ERROR;
    int32_t number = mMatcher->pattern().groupNumberFromName(toUnicode(name), status);
    if (U_FAILURE(status)) throw InvalidArgumentException("no group named " + name.toUtf8());
    return group(number);
}

int Matcher::groupCount() const { return mMatcher->groupCount(); }

void Matcher::appendReplacement(String& out, const String& replacement) {
    icu::UnicodeString piece;
    UErrorCode status = U_ZERO_ERROR;
    // ICU appends the text since its own append position, then the expanded replacement.
    mMatcher->appendReplacement(piece, toUnicode(replacement), status);
    check(status);
    out.append(std::u16string_view(piece.getBuffer(), static_cast<std::size_t>(piece.length())));
    // Calls end(), so a successful match must be current.
    mAppendPosition = end();
}

void Matcher::appendTail(String& out) {
    icu::UnicodeString piece;
    mMatcher->appendTail(piece);
    out.append(std::u16string_view(piece.getBuffer(), static_cast<std::size_t>(piece.length())));
}

void Matcher::reset() {
    mMatcher->reset();
    mAppendPosition = 0;
}

void Matcher::reset(const String& text) {
    *mText = toUnicode(text);
    // The ICU matcher must be told of the new content, since it still holds positions that belong
    // to the old text.
    mMatcher->reset(*mText);
    mAppendPosition = 0;
}

} // namespace common
