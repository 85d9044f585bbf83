#pragma once

#include "common/config/Translations.h"
#include "common/text/Regex.h"
#include "common/text/String.h"

#include <cstdint>

namespace common {

/// One find-and-replace rule that a publication applies to text: a regular expression to
/// find, a replacement, names by language and an enabled mark.
///
/// The find text comes from publication data, so it is compiled with a time limit. A rule
/// whose pattern does not compile, runs past its limit, or whose replacement cannot be used
/// leaves the text unchanged; the first such failure is logged, later ones only once the
/// find or replace text has changed.
///
/// The compiled pattern is cached per rule for the flags it was compiled with, so one rule
/// is applied by one thread at a time.
class Change {
public:
    /// An enabled rule; a name that is not blank becomes the name of the default language.
    Change(const String& name, const String& find, const String& replace);
    /// An enabled rule with empty find and replace texts.
    explicit Change(const String& name);
    /// A copy of the names, find and replace texts and enabled mark; not of the cached pattern.
    Change(const Change& other);
    Change& operator=(const Change&) = delete;

    bool isEnabled() const noexcept { return mEnabled; }
    void setEnabled(bool enabled) noexcept { mEnabled = enabled; }

    /// The first non-blank name of any language, or "".
    String getName() const { return mName.getFirstText(); }
    /// The language's name; when that is blank or missing, the first non-blank name, or "".
    String getName(const String& language) const;
    Translations& getNames() noexcept { return mName; }
    const Translations& getNames() const noexcept { return mName; }
    /// Sets the name of the default language.
    void setName(const String& text);
    /// Sets the language's name, adding the entry when it is missing.
    void setName(const String& language, const String& text);
    /// True when some name is not blank.
    bool hasName() const { return mName.hasText(); }

    const String& getFind() const noexcept { return mFind; }
    void setFind(const String& find);
    const String& getReplace() const noexcept { return mReplace; }
    void setReplace(const String& replace);

    /// Drops the cached pattern; the next apply compiles the find text again.
    void clearPattern() noexcept;

    /// The text with every match of the find pattern replaced, in one pass from left to right.
    /// In the replacement, a backslash and a digit stands for that group, backslash-n, -r and
    /// -t (not after another backslash) for a line feed, a carriage return and a tab, and
    /// backslash-u or U+ with hexadecimal digits for that character; then "$n" inserts group
    /// n and a backslash takes the next character literally. The flags are the compile flags
    /// of the regular-expression engine (0 for none). The text comes back unchanged when the
    /// rule cannot be applied.
    String findAndReplace(const String& text, std::int32_t flags);

private:
    /// The pattern compiled for the flags, from the cache when possible; null when the find
    /// text does not compile.
    const Regex* getPattern(std::int32_t flags);
    void logFailureOnce(const char* what);

    bool mEnabled = true;
    Translations mName;
    String mFind;
    String mReplace;
    Regex mPattern;
    std::int32_t mPatternFlags = 0;
    /// The find text failed to compile with mPatternFlags; kept so it is not compiled again.
    bool mPatternInvalid = false;
    bool mFailureLogged = false;
};

} // namespace common
