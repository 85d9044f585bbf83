#pragma once

#include "ios/AnnotationsManagerIOS.h"

namespace app {

/// The platform annotations manager the app hands to the factory: every book the factory
/// loads reads its chapters' annotations from the annotation store while the store is in
/// database mode, from the chapters' files otherwise. The factory's own hand-over to the main
/// thread (held until the context is published) stays the one path of those reads.
class StoreAnnotationsManager : public ios::AnnotationsManagerIOS {
public:
    using ios::AnnotationsManagerIOS::AnnotationsManagerIOS;

    void loadAnnotationsForChapter(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                   const std::shared_ptr<rizezivor::Book>& book,
                                   const std::shared_ptr<rizezivor::Chapter>& chapter) override;
    /// Database mode: the store's connection is held open over all the chapters, not opened
    /// and closed again for each.
    void loadAnnotationsForChapters(const std::shared_ptr<rizezivor::BookCollection>& collection,
                                    const std::shared_ptr<rizezivor::Book>& book,
                                    const std::vector<std::shared_ptr<rizezivor::Chapter>>& chapters) override;
};

}  // namespace app
