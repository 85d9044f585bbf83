#pragma once

#include "DB/RemoteDBDelegate.h"
#include "common/text/String.h"
#include "rizezivor/annotations/Annotations.h"

#include <cstddef>

namespace app {

/// What the reader is told of a synchronisation, through the reading screen's banner: that the
/// service ended the session and the app signed out (the account screens hear it too), and
/// which notes were changed on this device and on another one before they met, of which the
/// later change was kept (and the text written here kept apart, when it was the one dropped), and
/// that records of the account this device could not read are kept aside on it; and, through the
/// account screens, that annotations synchronised with another account stay on the device until the
/// reader agrees to add them to this one.
class AnnotationSyncNotices {
public:
    /// Posted when a synchronisation left annotations of another account on the device, with
    /// their number (an integer) under CountKey: the account screens ask the reader.
    inline static const common::String OtherAccountAnnotationsNotification{u"otherAccountAnnotationsNotification"};
    inline static const common::String CountKey{u"count"};

    /// Posted when what the account screen says of sending changes may have changed.
    inline static const common::String SyncStatusNotification{u"annotationSyncStatusNotification"};

    /// The service ended the session: the screens hear it, and the reader is told why.
    static void signedOutByService(const RemoteDBDelegate::SessionEnd& why);
    /// Why, in words: the address changed (a change link mailed from here was used), or the
    /// account deleted or its password changed elsewhere. The new address is not in the words
    /// (they are logged): the account screens show it.
    static common::String signedOutReason(const RemoteDBDelegate::SessionEnd& why);
    /// The service ended the session since the last sign-in because the account's address changed.
    static bool addressChanged(const RemoteDBDelegate::SessionEnd& why);
    /// A notice on the reader's changes (not sent, or sent at a time) in the banner.
    static void changesNotice(const common::String& text);
    static void syncStatusChanged();
    static void otherAccountAnnotations(std::size_t count);
    /// The question with the number in it.
    static common::String otherAccountQuestion(std::size_t count);
    static void notesChangedTwice(const rizezivor::Annotations& kept);
    /// The notes whose text written here was dropped for another device's and is kept beside
    /// the one kept as a note of its own (the places of those notes).
    static void notesKeptApart(const rizezivor::Annotations& apart);
    /// Records of the account that this device could not read are kept aside: `kept` in all.
    static void recordsKeptAside(std::size_t kept);
    /// Those words, with the number.
    static common::String keptAsideNotice(std::size_t kept);
    /// "John 3:16, Acts 2" for the notes' references (the book's name where the book is known).
    static common::String placesOf(const rizezivor::Annotations& notes);
};

}  // namespace app
