#pragma once

#include "common/appdef/AppConfig.h"
#include "common/build/TomewrightProgram.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace rizezivor {

/// The configuration of one scripture or reading app. Make it with
/// common::create<Config>(program) so that the first initConfig runs on the whole object.
/// This form holds the edition, the text-size limits and the start reference; the other
/// members of the configuration come with the configuration reader.
class Config : public common::AppConfig {
public:
    static constexpr std::int32_t MIN_FONT_SIZE = 10;
    static constexpr std::int32_t MAX_FONT_SIZE = 60;

    explicit Config(const std::optional<common::TomewrightProgram>& program);

    void setProgram(const std::optional<common::TomewrightProgram>& program) override;
    bool isQelmo() const noexcept { return mIsQelmo; }
    bool isTolve() const noexcept { return !mIsQelmo; }

    /// "text-size-min", else MIN_FONT_SIZE.
    std::int32_t getMinFontSize() const override;
    /// "text-size-max", else MAX_FONT_SIZE.
    std::int32_t getMaxFontSize() const override;

    /// The book code of the feature "start-at-reference" ("JHN.3" gives "JHN"); null when blank.
    common::String getStartBookId() const;
    /// The chapter of that feature; -1 when there is none.
    std::int32_t getStartChapterNumber() const;

private:
    bool mIsQelmo = true;
};

} // namespace rizezivor
