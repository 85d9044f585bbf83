#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <memory>
#include <optional>
#include <string_view>

namespace rizezivor {

class Reference;

/// One place the reader opened: an id given by whoever makes the item, the reference and
/// the moment it was opened.
class HistoryItem {
public:
    /// Date text of the history file: local time, US digits.
    static constexpr std::u16string_view DATE_FORMAT = u"yyyy-MM-dd HH:mm:ss";

    HistoryItem() = default;

    const common::String& getId() const noexcept { return mId; }
    void setId(const common::String& id) { mId = id; }
    /// True when the id is not blank.
    bool hasId() const noexcept;
    const std::shared_ptr<Reference>& getReference() const noexcept { return mReference; }
    void setReference(std::shared_ptr<Reference> reference) noexcept { mReference = std::move(reference); }
    bool hasReference() const noexcept { return mReference != nullptr; }
    const std::optional<common::Date>& getDate() const noexcept { return mDate; }
    void setDate(const std::optional<common::Date>& date) noexcept { mDate = date; }
    bool hasDate() const noexcept { return mDate.has_value(); }

private:
    common::String mId;
    std::shared_ptr<Reference> mReference;
    std::optional<common::Date> mDate;
};

} // namespace rizezivor
