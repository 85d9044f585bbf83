#pragma once

#include "common/dates/DateUtils.h"
#include "common/text/String.h"

#include <cstddef>
#include <optional>

namespace app {

/// What the reader is told of their annotations reaching their account, from how the
/// synchronisation runs end: once, quietly, when changes cannot be sent (the service or its
/// database cannot be reached) and again, with the time, once they have been sent; and, for the
/// account screen, a line saying either that changes wait on this device or when they were last
/// sent. Changes of other accounts that a run held back are not sent: both say how many wait on
/// the device for those accounts; records of the account that the device could not read and keeps
/// aside are counted on the line too. What was said is of the account signed in: a sign-in or
/// sign-out starts anew. Main thread only.
class AnnotationSyncStatus {
public:
    /// A run could not reach the service: the notice to show now, or none when this streak of
    /// failures was told already.
    std::optional<common::String> runFailed();
    /// A run sent everything of this account at `when`, holding back `heldBack` changes of other
    /// accounts: the notice to show now (only after failures), or none.
    std::optional<common::String> runCompleted(common::Date when, std::size_t heldBack = 0);
    /// Another end (signed out, another account): nothing waits to be sent for this account.
    void reset();
    /// How many records of the account are kept aside on the device, not read (the line says so).
    void setKeptAside(std::size_t kept) noexcept { mKeptAside = kept; }

    /// The account screen's line; empty before any run ended.
    common::String line() const;
    bool waiting() const noexcept { return mWaiting; }

    /// The clock time for a time of today ("14:32"), else the day and the time ("27 Oct, 14:32"),
    /// in ICU's formats for the device's locale and time zone.
    static common::String timeText(common::Date when, common::Date now);

private:
    /// The words for changes of other accounts that wait on the device ("" for none).
    common::String othersWaiting() const;

    bool mWaiting = false;
    bool mToldWaiting = false;
    std::optional<common::Date> mLastSent;
    std::size_t mHeldBack = 0;
    std::size_t mKeptAside = 0;
};

}  // namespace app
