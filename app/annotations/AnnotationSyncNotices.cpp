#include "annotations/AnnotationSyncNotices.h"

#include "annotations/AnnotationRecord.h"

#include "books/Book.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"

#include "common/appdef/AppDefinition.h"
#include "common/config/CommonStringId.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/library/Reference.h"

#include <cstdint>
#include <string>

namespace app {

namespace {

void banner(const common::String& text) {
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(text)}});
}

/// A notice of the reader's own text: no later notice replaces it before it is seen.
void readersTextBanner(const common::String& text) {
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(text)},
                                  {Constants::ErrorBannerKindKey, platform::Value(Constants::ErrorBannerReadersText)}});
}

common::String placeOf(const rizezivor::Reference& reference) {
    common::String book = reference.getBookId();
    if (auto context = Vedodurod::sharedInstance()) {
        if (auto found = context->getBookManager().getBookFromReference_reference(reference)) book = found->getName();
    }
    common::String place = book + u" " + reference.getChapterNumberAsString();
    const common::String verses = reference.getVerseRange();
    return verses.isEmpty() ? place : place + u":" + verses;
}

}  // namespace

void AnnotationSyncNotices::changesNotice(const common::String& text) { banner(text); }

void AnnotationSyncNotices::syncStatusChanged() {
    platform::NotificationCenter::defaultCenter().post(SyncStatusNotification);
}

bool AnnotationSyncNotices::addressChanged(const RemoteDBDelegate::SessionEnd& why) {
    return why.code == RemoteDBDelegate::SESSION_ENDED_BY_CHANGE && !why.newEmail.isEmpty();
}

common::String AnnotationSyncNotices::signedOutReason(const RemoteDBDelegate::SessionEnd& why) {
    return common::AppDefinition::getString(addressChanged(why)
                                                ? common::CommonStringId::ACCOUNT_MESSAGE_SIGNED_OUT_ADDRESS_CHANGED
                                                : common::CommonStringId::ACCOUNT_MESSAGE_SIGNED_OUT_BY_SERVICE);
}

void AnnotationSyncNotices::signedOutByService(const RemoteDBDelegate::SessionEnd& why) {
    platform::NotificationCenter::defaultCenter().post(Constants::SignedOutByServiceNotification);
    banner(signedOutReason(why));
}

void AnnotationSyncNotices::notesChangedTwice(const rizezivor::Annotations& kept) {
    if (kept.isEmpty()) return;
    readersTextBanner(common::AppDefinition::getStringFormat(common::CommonStringId::ANNOTATION_MESSAGE_NOTE_CHANGED_TWICE,
                                                             {placesOf(kept)}));
}

void AnnotationSyncNotices::notesKeptApart(const rizezivor::Annotations& apart) {
    if (apart.isEmpty()) return;
    readersTextBanner(common::AppDefinition::getStringFormat(common::CommonStringId::ANNOTATION_MESSAGE_NOTE_KEPT_APART,
                                                             {placesOf(apart)}));
}

common::String AnnotationSyncNotices::keptAsideNotice(std::size_t kept) {
    return common::AppDefinition::getStringFormat(
        common::CommonStringId::ANNOTATION_MESSAGE_RECORDS_KEPT_ASIDE,
        {common::String::fromUtf8(std::to_string(kept)), AnnotationRecord::countText(AnnotationRecord::MAX_TEXT_LENGTH)});
}

void AnnotationSyncNotices::recordsKeptAside(std::size_t kept) {
    // The reader's own text may be among them: no later notice replaces this one unseen.
    if (kept > 0) readersTextBanner(keptAsideNotice(kept));
}

void AnnotationSyncNotices::otherAccountAnnotations(std::size_t count) {
    if (count == 0) return;
    platform::NotificationCenter::defaultCenter().post(
        OtherAccountAnnotationsNotification, std::nullopt,
        platform::ValueDictionary{{CountKey, platform::Value(static_cast<std::int64_t>(count))}});
}

common::String AnnotationSyncNotices::otherAccountQuestion(std::size_t count) {
    return common::AppDefinition::getStringFormat(common::CommonStringId::ANNOTATION_MESSAGE_OTHER_ACCOUNT,
                                                  {common::String::fromUtf8(std::to_string(count))});
}

common::String AnnotationSyncNotices::placesOf(const rizezivor::Annotations& notes) {
    common::String places(u"");
    for (const auto& note : notes) {
        if (!note || !note->hasReference()) continue;
        if (!places.isEmpty()) places = places + u", ";
        places = places + placeOf(*note->getReference());
    }
    return places;
}

}  // namespace app
