/*
 * Implements the database interface with inline bodies that return at once, so code that asks for
 * storage can run without a file or a connection. No state is kept between calls: openDb does not
 * alter what isDbOpen answers, and a write leaves nothing for a later read. Refusal takes the form
 * the return type allows: false, an empty optional, an empty vector or a null pointer. Arguments
 * passed by reference come back as they went in.
 */
#pragma once

// A local database that holds nothing: every read finds no rows and every write is refused.
// Test doubles derive from it and answer only the operations their test is about.

#include "DB/DBManagerDelegate.h"

#include <memory>
#include <optional>
#include <vector>

namespace testsupport {

class NullDatabase : public app::DBManagerDelegate {
public:
    void initialiseDatabase() override {}
    bool openDb() override { return false; }
    void closeDb() override {}
    bool isDbOpen() override { return false; }
    std::optional<common::String> getVerseOfTheDayReference(int, int, int, bool) override { return std::nullopt; }

    bool saveAnnotationToDatabase(const std::shared_ptr<rizezivor::Annotation>&) override { return false; }
    bool saveAnnotationsToDatabase(const rizezivor::Annotations&) override { return false; }
    // The list is neither cleared nor filled, so a caller that reuses one still finds its earlier
    // contents beside the false result.
    bool readAnnotationsAfterDateFromDatabase(rizezivor::Annotations&, const common::String&) override { return false; }
    bool readChapterAnnotationsFromDatabase(rizezivor::Annotations&, const common::String&) override { return false; }
    bool readAllAnnotationsFromDatabase(rizezivor::Annotations&, bool) override { return false; }
    bool deleteAnnotationInDatabase(const std::shared_ptr<rizezivor::Annotation>&) override { return false; }
    bool deleteAnnotationsInDatabase(const rizezivor::Annotations&) override { return false; }

    bool readPlansStateInfoFromLocalDatabase() override { return false; }
    bool readPlansSetupInfoFromLocalDatabase() override { return false; }
    bool readPlansProgressInfoFromLocalDatabase() override { return false; }
    bool writePlanSetupToLocalDatabase(rizezivor::Plan&) override { return false; }
    bool writePlanStateToLocalDatabase(rizezivor::Plan&) override { return false; }
    bool writePlanProgressToLocalDatabase(rizezivor::Plan&, rizezivor::PlanDay&, rizezivor::PlanItem&) override {
        return false;
    }

    // With no return value the caller gets no sign that nothing was read.
    void readQuizInfoFromLocalDatabase() override {}
    bool writeQuizUnlockedToDB(const common::String&, const common::String&) override { return false; }
    bool writeQuizScoreToDB(const common::String&, const common::String&, int) override { return false; }

    // An empty vector is also what a working store without downloads would give, so this result
    // alone does not tell the caller of a failure.
    std::vector<app::AudioDownloadDBRecord> readDownloadInfoFromLocalDatabase() override { return {}; }
    void deleteEntriesFromAudioDownloadsTable(const std::vector<std::int64_t>&) override {}
    bool addEntryToAudioDownloadsDB(const rizezivor::Reference&, app::AudioInfo&) override { return false; }
    bool deleteEntryFromAudioDownloadsTable(const rizezivor::Reference&) override { return false; }
    std::optional<common::String> getEntryFileLocationFromAudioDownloadsTable(const rizezivor::Reference&) override {
        return std::nullopt;
    }

    bool loadResourceItemsForChapter(const rizezivor::Book&, rizezivor::Chapter&,
                                     const rizezivor::ResourceCollection&) override {
        return false;
    }
    // Null for every id, so a caller has to test the pointer before using it.
    std::shared_ptr<rizezivor::ResourceItem> loadResourceItem(std::int64_t) override { return nullptr; }
};

}  // namespace testsupport
