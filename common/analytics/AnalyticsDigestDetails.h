#pragma once

#include "common/json/OrderedJsonSource.h"
#include "common/text/String.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace common {

/// The digest's list of session or listening details: per event its seconds, its minutes when
/// given, and its start and end texts when known. Kept as numbers while the events come (a
/// start or end that is a plain whole number is kept as that number, any other text as its
/// units) and written as JSON only when the document is written out, straight into it: the
/// lists are long, and the numbers take a fraction of the room of their text.
class AnalyticsDigestDetails : public OrderedJsonSource {
public:
    void add(std::int32_t seconds, std::optional<std::int32_t> minutes, std::optional<std::u16string_view> start,
             std::optional<std::u16string_view> end);
    std::size_t size() const noexcept { return mDetails.size(); }

    /// Appends the JSON array of detail objects: "secs", "mins" when given, then "start" and
    /// "end" (as JSON texts) when known.
    void appendJson(String& out) const override;
    std::size_t jsonLength() const noexcept override;

private:
    /// A start or end: absent, a whole number written back digit for digit, or a text held
    /// quoted in the pool of texts.
    struct Stamp {
        enum Kind : std::uint8_t { ABSENT, NUMBER, TEXT };
        Kind kind = ABSENT;
        std::uint32_t length = 0;
        std::int64_t value = 0; // the number, or the text's place in the pool
    };
    struct Detail {
        std::int32_t seconds;
        std::int32_t minutes;
        bool hasMinutes;
        Stamp start;
        Stamp end;
    };

    Stamp stamp(std::optional<std::u16string_view> text);
    /// Writes the stamp under its name at the cursor (nothing when absent); returns the cursor.
    /// A text stamp goes to the output itself, after what the room holds so far.
    char16_t* putStamp(char16_t* at, char16_t* room, String& out, std::u16string_view name, const Stamp& stamp) const;

    std::vector<Detail> mDetails;
    /// The starts and ends that are no plain number, as quoted JSON texts.
    std::u16string mTexts;
};

} // namespace common
