/*
 * Each class overrides a single chapter-loading call of its base with an empty body and inherits
 * the rest, so a context given these objects can go through a chapter load without that work being
 * done.
 */
#pragma once

// Platform managers that do nothing when a chapter loads: no timings, annotations or resources.

#include "ios/AnnotationsManagerIOS.h"
#include "ios/AudioFileManagerIOS.h"
#include "ios/ResourceCallback.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"

#include <memory>

namespace testsupport {

class QuietAudio : public ios::AudioFileManagerIOS {
public:
    // The arguments are never touched, so null pointers do no harm here.
    void loadAudioTimingsForChapter(const std::shared_ptr<rizezivor::Book>&,
                                    const std::shared_ptr<rizezivor::Chapter>&) override {}
};

class QuietAnnotations : public ios::AnnotationsManagerIOS {
public:
    void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>&,
                                   const std::shared_ptr<rizezivor::Book>&,
                                   const std::shared_ptr<rizezivor::Chapter>&) override {}
};

class QuietResources : public ios::ResourceCallback {
public:
    // Returns without any result or notice, leaving the chapter as it was passed in.
    void loadResourcesForChapter(const std::shared_ptr<rizezivor::BookCollection>&,
                                 const std::shared_ptr<rizezivor::Book>&,
                                 const std::shared_ptr<rizezivor::Chapter>&) override {}
};

}  // namespace testsupport
