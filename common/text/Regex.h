#pragma once

#include "common/text/String.h"

#include <unicode/uversion.h>

#include <cstdint>
#include <memory>

U_NAMESPACE_BEGIN
class RegexPattern;
class RegexMatcher;
class UnicodeString;
U_NAMESPACE_END

namespace common {

class Matcher;

/// A compiled regular expression with ICU syntax and semantics.
///
/// Compile once and share: a Regex is immutable and may be used from any thread; every
/// operation makes its own matcher. Patterns that come from publication data are compiled
/// with fromData(), which bounds the work of each match so that a hostile or careless
/// pattern cannot stall the app; a match past the bound raises RegexTimeoutException.
class Regex {
public:
    enum Flag : uint32_t {
        None = 0,
        CaseInsensitive = 2,   // UREGEX_CASE_INSENSITIVE
        Comments = 4,          // UREGEX_COMMENTS
        DotAll = 32,           // UREGEX_DOTALL
        Multiline = 8,         // UREGEX_MULTILINE
        Literal = 16,          // UREGEX_LITERAL
        UnixLines = 1,         // UREGEX_UNIX_LINES
    };

    /// Time limit of a data-supplied pattern, in ICU match-engine steps (about milliseconds).
    static constexpr int32_t kDataTimeLimit = 200;

    /// Compiles a pattern written in the code; a PatternSyntaxException when it does not compile.
    static Regex compile(const String& pattern, uint32_t flags = None);
    /// Compiles a pattern taken from publication data, with the match time limit.
    static Regex fromData(const String& pattern, uint32_t flags = None);
    /// Quotes a text so that it matches itself literally outside a character class
    /// (a null text matches the empty text).
    static String quote(const String& text);
    /// The text's characters escaped for use inside a character class "[...]": every ASCII
    /// character other than a letter or digit gets a backslash ("\\", "]", "[", "^", "-",
    /// "&", "$", "{", ...), and white space and other invisible characters become \uhhhh
    /// escapes, so that the class holds exactly those characters. Null gives "".
    static String quoteForClass(const String& text);
    /// Quotes a text so that it is inserted literally as a replacement.
    static String quoteReplacement(const String& text);

    Regex() = default;
    bool isValid() const noexcept { return mPattern != nullptr; }
    const String& pattern() const noexcept { return mSource; }

    /// True when the whole text matches.
    bool matches(const String& text) const;
    /// True when the pattern matches somewhere in the text.
    bool find(const String& text) const;
    /// Every match replaced; "$n" inserts group n and "\" quotes the next character.
    String replaceAll(const String& text, const String& replacement) const;
    String replaceFirst(const String& text, const String& replacement) const;

    Matcher matcher(const String& text) const;

private:
    Regex(std::shared_ptr<const icu::RegexPattern> pattern, String source, int32_t timeLimit);

    std::shared_ptr<const icu::RegexPattern> mPattern;
    String mSource;
    int32_t mTimeLimit = 0;
};

/// One search over one text; owns its copy of the text.
class Matcher {
public:
    Matcher(Matcher&&) noexcept;
    Matcher& operator=(Matcher&&) noexcept;
    ~Matcher();

    bool matches();
    /// The next match after the previous one.
    bool find();
    /// The first match at or after the index (resets the search).
    bool find(int start);
    bool lookingAt();
    /// Whether a match starts exactly at the index (resets the search; the text before the
    /// index is still seen by look-behinds).
    bool lookingAt(int start);

    int start(int group = 0) const;
    int end(int group = 0) const;
    /// The text of a group of the last match; null when the group took no part in it.
    String group(int group = 0) const;
    String group(const String& name) const;
    int groupCount() const;

    /// Appends the text since the previous match and the expanded replacement to `out`.
    void appendReplacement(String& out, const String& replacement);
    /// Appends the rest of the text after the last match to `out`.
    void appendTail(String& out);

    void reset();
    void reset(const String& text);

private:
    friend class Regex;
    Matcher(std::shared_ptr<const icu::RegexPattern> pattern, const String& text, int32_t timeLimit,
            const String& source);
    void check(int status) const;

    // The ICU matcher points into both the pattern and the text, so the matcher keeps them alive.
    std::shared_ptr<const icu::RegexPattern> mPattern;
    std::unique_ptr<icu::UnicodeString> mText;
    std::unique_ptr<icu::RegexMatcher> mMatcher;
    int mAppendPosition = 0;
    String mSource;
};

} // namespace common
