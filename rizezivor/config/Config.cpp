/*
 * Keeps the edition flag in step with the program, and answers the text size limits and the start
 * position from the feature list. Nothing read from the features is cached here, so a changed
 * feature counts from the next call. The book and chapter getters each parse the same feature
 * value through one helper.
 */
#include "rizezivor/config/Config.h"

#include "common/features/Features.h"
#include "common/regex/Regex.h"
#include "common/text/StringUtils.h"

namespace rizezivor {

namespace {

const common::String kFeatureStartAtReference(u"start-at-reference");
const common::String kFeatureTextSizeMin(u"text-size-min");
const common::String kFeatureTextSizeMax(u"text-size-max");

/// Book code, one separating character, chapter digits; found anywhere in the value.
struct StartReference {
    common::String bookId;
    std::int32_t chapter = -1;
};

StartReference parseStartReference(const common::String& value) {
    StartReference result;
    if (common::StringUtils::isBlank(value)) return result;
    // Compiled once and shared by later calls. For "JHN.3" group 1 takes "JHN", the dot takes the
    // separator and group 2 takes "3".
    static const common::Regex pattern = common::Regex::compile(u"(\\w*).(\\d*)");
    common::Matcher matcher = pattern.matcher(value);
    if (!matcher.find()) return result;
    result.bookId = common::StringUtils::nullToEmpty(matcher.group(1));
    common::String digits = matcher.group(2);
    // With "JHN." group 2 is empty, so the chapter keeps its initial -1.
    if (common::StringUtils::isNotBlank(digits)) {
        result.chapter = common::StringUtils::parseToInt(digits, 0);
    }
    return result;
}

} // namespace

Config::Config(const std::optional<common::TomewrightProgram>& program) {
    setProgram(program);
}

void Config::setProgram(const std::optional<common::TomewrightProgram>& program) {
    common::AppConfig::setProgram(program);
    // An absent program also differs from TOLVE, so it counts as Qelmo.
    mIsQelmo = program != common::TomewrightProgram::TOLVE;
}

std::int32_t Config::getMinFontSize() const {
    return getFeatures().getIntegerValue(kFeatureTextSizeMin, MIN_FONT_SIZE);
}

std::int32_t Config::getMaxFontSize() const {
    return getFeatures().getIntegerValue(kFeatureTextSizeMax, MAX_FONT_SIZE);
}

common::String Config::getStartBookId() const {
    return parseStartReference(getFeatures().getValue(kFeatureStartAtReference)).bookId;
}

std::int32_t Config::getStartChapterNumber() const {
    return parseStartReference(getFeatures().getValue(kFeatureStartAtReference)).chapter;
}

} // namespace rizezivor
