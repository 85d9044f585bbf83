/*
 * Turns text from the definition into numbers and checked file names without stopping the parse.
 * The number readers go through parseInt or parseLong, which share parseWhole and differ in their
 * range; rejected text goes to reportProblem and the caller's default is returned. File names take
 * a parallel path, where acceptFilename reports what isSafeFilename refuses.
 */
#include "common/parser/ConfigHandler.h"
#include "common/io/ContainedPath.h"

#include "common/lang/Log.h"

#include <limits>

namespace common {

namespace {

// Java's Long.parseLong rules within [min, max]: an optional sign, then at least one ASCII digit.
std::optional<int64_t> parseWhole(const String& text, int64_t min, int64_t max) {
    if (text.isNull() || text.isEmpty()) return std::nullopt;
    std::u16string_view digits(text.data(), static_cast<std::size_t>(text.length()));
    bool negative = false;
    if (digits.front() == u'-' || digits.front() == u'+') {
        negative = digits.front() == u'-';
        digits.remove_prefix(1);
    }
    // A lone sign such as "-" has nothing left here and is no number.
    if (digits.empty()) return std::nullopt;
    // Accumulated as a negative number so that the minimum itself fits.
    const int64_t limit = negative ? min : -max;
    int64_t value = 0;
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return std::nullopt;
        const int digit = c - u'0';
        // Tested before the multiplication, so that it cannot overflow even at the 64-bit minimum.
        // Division rounds towards zero, which makes the bound exact for a negative limit: the last
        // digit of 32-bit "2147483648" gives (-2147483647 + 8) / 10 = -214748363, and the value
        // -214748364 lies below it. With a minus sign the bound is -214748364 and the number
        // passes.
        if (value < (limit + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
        if (value < limit) return std::nullopt;
    }
    return negative ? value : -value;
}

} // namespace

void ConfigHandler::reportProblem(const String& message) {
    String problem = getLocationPrefix() + message;
    // Logged before the move below, after which the content of `problem` can't be relied on.
    KAV_LOG_WARNING(problem);
    mProblems.push_back(std::move(problem));
}

std::optional<int32_t> ConfigHandler::parseInt(const String& text) {
    auto value = parseWhole(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (!value) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::optional<int64_t> ConfigHandler::parseLong(const String& text) {
    return parseWhole(text, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

template <typename Number>
Number ConfigHandler::readNumberAttribute(const XmlAttributes& attributes, const String& name, Number defaultValue,
                                          std::optional<Number> (*parse)(const String&)) {
    String text = attributes.getValue(name);
    // A missing attribute takes the default silently; one that is present but empty fails the
    // parse and is reported.
    if (text.isNull()) return defaultValue;
    if (auto value = parse(text)) return *value;
    reportProblem(u"Not a whole number in attribute " + name + u" of " + getCurrentTag() + u": \"" + text + u"\"");
    return defaultValue;
}

int32_t ConfigHandler::getIntAttribute(const XmlAttributes& attributes, const String& name, int32_t defaultValue) {
    return readNumberAttribute<int32_t>(attributes, name, defaultValue, parseInt);
}

int64_t ConfigHandler::getLongAttribute(const XmlAttributes& attributes, const String& name, int64_t defaultValue) {
    return readNumberAttribute<int64_t>(attributes, name, defaultValue, parseLong);
}

int32_t ConfigHandler::getIntValue(const String& text, int32_t defaultValue) {
    if (auto value = parseInt(text)) return *value;
    // Empty element text ends here too, since parseInt rejects it.
    reportProblem(u"Not a whole number in " + getCurrentTag() + u": \"" + text + u"\"");
    return defaultValue;
}

bool ConfigHandler::isSafeFilename(const String& name) {
    // An absent name is no path; any other follows the one containment rule.
    return name.isNull() || name.isEmpty() || ContainedPath::isInside(name);
}

bool ConfigHandler::acceptFilename(const String& name) {
    if (isSafeFilename(name)) return true;
    std::u16string shown(name.data(), static_cast<std::size_t>(name.length()));
    // Control characters become `?`, so that a line break in the name can't split the reported
    // problem.
    for (char16_t& c : shown) {
        if (c < 0x20 || c == 0x7F) c = u'?';
    }
    reportProblem(u"Unsafe file name in " + getCurrentTag() + u", skipped: \"" + String(shown) + u"\"");
    return false;
}

} // namespace common
