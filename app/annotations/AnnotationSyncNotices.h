#pragma once

#include "common/text/String.h"
#include "rizezivor/annotations/Annotations.h"

namespace app {

/// What the reader is told of a synchronisation, through the reading screen's banner: that the
/// service ended the session and the app signed out (the account screens hear it too), and
/// which notes were changed on this device and on another one before they met, of which the
/// later change was kept.
class AnnotationSyncNotices {
public:
    static void signedOutByService();
    static void notesChangedTwice(const rizezivor::Annotations& kept);
    /// "John 3:16, Acts 2" for the notes' references (the book's name where the book is known).
    static common::String placesOf(const rizezivor::Annotations& notes);
};

}  // namespace app
