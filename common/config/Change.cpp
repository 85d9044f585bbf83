#include "common/config/Change.h"

#include "common/lang/Log.h"
#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <string>
#include <vector>

namespace common {

namespace {

// The escapes of a replacement text, converted in this order into the engine's replacement
// syntax. A backslash that is itself escaped keeps the n, r or t after it; the engine later
// turns the two backslashes into one.
struct ReplacementEscape {
    Regex pattern;
    String replacement;
};

const std::vector<ReplacementEscape>& replacementEscapes() {
    static const std::vector<ReplacementEscape> escapes = {
        {Regex::compile(u"\\\\(\\d)"), String(u"\\$$1")},   // backslash-digit: a group reference
        {Regex::compile(u"(?<!\\\\)\\\\n"), String(u"\n")}, // line feed
        {Regex::compile(u"(?<!\\\\)\\\\r"), String(u"\r")}, // carriage return
        {Regex::compile(u"(?<!\\\\)\\\\t"), String(u"\t")}, // tab
    };
    return escapes;
}

String toReplacementTemplate(const String& replace) {
    String result = StringUtils::nullToEmpty(replace);
    // Every escape starts with a backslash; most replacements have none.
    if (result.indexOf(u'\\') >= 0) {
        for (const ReplacementEscape& escape : replacementEscapes()) {
            result = escape.pattern.replaceAll(result, escape.replacement);
        }
    }
    return StringUtils::convertCharCodesToString(result);
}

} // namespace

Change::Change(const String& name, const String& find, const String& replace) : mFind(find), mReplace(replace) {
    if (StringUtils::isNotBlank(name)) mName.add(Translations::DEFAULT(), name);
}

Change::Change(const String& name) : Change(name, String(u""), String(u"")) {}

Change::Change(const Change& other)
    : mEnabled(other.mEnabled), mName(other.mName), mFind(other.mFind), mReplace(other.mReplace) {}

String Change::getName(const String& language) const {
    String name = mName.getString(language);
    if (StringUtils::isNotBlank(name)) return name;
    return getName();
}

void Change::setName(const String& text) { setName(Translations::DEFAULT(), text); }

void Change::setName(const String& language, const String& text) { mName.addOrModify(language, text); }

void Change::setFind(const String& find) {
    mFind = find;
    clearPattern();
}

void Change::setReplace(const String& replace) {
    mReplace = replace;
    clearPattern();
}

void Change::clearPattern() noexcept {
    mPattern = Regex();
    mPatternFlags = 0;
    mPatternInvalid = false;
    mFailureLogged = false;
}

const Regex* Change::getPattern(std::int32_t flags) {
    const bool cached = flags == mPatternFlags && (mPattern.isValid() || mPatternInvalid);
    if (!cached) {
        mPattern = Regex();
        mPatternFlags = flags;
        mPatternInvalid = false;
        try {
            // The flags go to the engine as they are; bits it does not know make the pattern invalid.
            mPattern = Regex::fromData(mFind, static_cast<std::uint32_t>(flags));
        } catch (const Exception& error) {
            mPatternInvalid = true;
            logFailureOnce(error.what());
        }
    }
    return mPattern.isValid() ? &mPattern : nullptr;
}

String Change::findAndReplace(const String& text, std::int32_t flags) {
    if (text.isNull()) return text;
    const Regex* pattern = getPattern(flags);
    if (pattern == nullptr) return text;
    try {
        return pattern->replaceAll(text, toReplacementTemplate(mReplace));
    } catch (const Exception& error) {
        // A match past the time limit, or a replacement that names a missing group or is
        // otherwise malformed.
        logFailureOnce(error.what());
        return text;
    }
}

void Change::logFailureOnce(const char* what) {
    if (mFailureLogged) return;
    mFailureLogged = true;
    KAV_LOG_WARNING("rule \"" + getName().toUtf8() + "\" left the text unchanged: " + what);
}

} // namespace common
