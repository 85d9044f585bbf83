#include "annotations/AnnotationSyncStatus.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>

#include <chrono>
#include <memory>
#include <string>

namespace app {

using common::String;
using Id = common::CommonStringId;

namespace {

/// The instant in ICU's format of the skeleton for the device's locale.
String formatted(common::Date when, const char16_t* skeleton) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(skeleton), icu::Locale::getDefault(), status));
    if (U_FAILURE(status) || !format) return String(u"");
    icu::UnicodeString text;
    format->format(static_cast<UDate>(when.time_since_epoch().count()), text);
    return String(std::u16string(text.getBuffer(), static_cast<std::size_t>(text.length())));
}

}  // namespace

std::optional<String> AnnotationSyncStatus::runFailed() {
    mWaiting = true;
    if (mToldWaiting) return std::nullopt;
    mToldWaiting = true;
    return common::AppDefinition::getString(Id::ANNOTATION_MESSAGE_CHANGES_NOT_SENT);
}

std::optional<String> AnnotationSyncStatus::runCompleted(common::Date when, std::size_t heldBack) {
    const bool told = mToldWaiting;
    mWaiting = false;
    mToldWaiting = false;
    mLastSent = when;
    mHeldBack = heldBack;
    if (!told) return std::nullopt;
    const String sent = common::AppDefinition::getStringFormat(Id::ANNOTATION_MESSAGE_CHANGES_SENT, {timeText(when, when)});
    return heldBack == 0 ? sent : sent + u" " + othersWaiting();
}

void AnnotationSyncStatus::reset() {
    mWaiting = false;
    mToldWaiting = false;
    mLastSent.reset();
    mHeldBack = 0;
    mKeptAside = 0;
}

String AnnotationSyncStatus::othersWaiting() const {
    if (mHeldBack == 0) return String(u"");
    return common::AppDefinition::getStringFormat(Id::ANNOTATION_SYNC_OTHERS_WAITING,
                                                  {String::fromUtf8(std::to_string(mHeldBack))});
}

String AnnotationSyncStatus::line() const {
    const common::Date now = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    String text(u"");
    if (mWaiting) {
        text = common::AppDefinition::getString(Id::ANNOTATION_SYNC_CHANGES_WAITING);
        if (mLastSent) {
            text = text + u" " + common::AppDefinition::getStringFormat(Id::ANNOTATION_SYNC_LAST_SENT, {timeText(*mLastSent, now)});
        }
    } else if (mLastSent) {
        // Not "all" while others' wait.
        text = common::AppDefinition::getStringFormat(mHeldBack == 0 ? Id::ANNOTATION_SYNC_ALL_SENT : Id::ANNOTATION_SYNC_LAST_SENT,
                                                      {timeText(*mLastSent, now)});
    }
    const auto joined = [](const String& first, const String& second) {
        return first.isEmpty() ? second : second.isEmpty() ? first : first + u" " + second;
    };
    text = joined(text, othersWaiting());
    if (mKeptAside == 0) return text;
    return joined(text, common::AppDefinition::getStringFormat(Id::ANNOTATION_SYNC_RECORDS_KEPT_ASIDE,
                                                               {String::fromUtf8(std::to_string(mKeptAside))}));
}

String AnnotationSyncStatus::timeText(common::Date when, common::Date now) {
    // The device's time zone, as every date the app shows; the locale's own order, month names
    // and clock (12 or 24 hours).
    return formatted(when, common::DateUtils::isSameDay(when, now) ? u"jmm" : u"dMMMjmm");
}

}  // namespace app
