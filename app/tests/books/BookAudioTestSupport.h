#pragma once

// Small books of collection "C01" (see ../book/BookTestSupport.h) with synthetic chapter audio
// and timings, and a timing list built from labels.

#include "BookTestSupport.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/AudioInfo.h"
#include "common/config/TranslationMappings.h"
#include "common/media/AudioFileInfo.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/TimingLevel.h"
#include "rizezivor/library/Timings.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace bookaudiotest {

using common::String;

/// One timing of a list: start and end in milliseconds and the label it bears.
struct TimingRow {
    std::int32_t start;
    std::int32_t end;
    std::string label;
};

/// A timing bearing the label as a timing file would: "3" a verse, "3a" a phrase of verse 3,
/// anything else ("s1", "t") a heading.
inline std::shared_ptr<rizezivor::Timing> makeTiming(const TimingRow& row) {
    auto timing = std::make_shared<rizezivor::Timing>();
    timing->setStart(row.start);
    timing->setEnd(row.end);
    const String label = String::fromUtf8(row.label);
    if (common::StringUtils::startsWithDigit(label)) {
        std::size_t digits = row.label.find_first_not_of("0123456789-");
        if (digits == std::string::npos) {
            timing->setVerse(label);
            timing->setLevel(rizezivor::TimingLevel::VERSE_LEVEL);
        } else {
            timing->setVerse(String::fromUtf8(row.label.substr(0, digits)));
            timing->setPhraseIndex(String::fromUtf8(row.label.substr(digits)));
            timing->setLevel(rizezivor::TimingLevel::PHRASE_LEVEL);
        }
    } else {
        timing->setHeading(label);
        timing->setLevel(rizezivor::TimingLevel::HEADING_LEVEL);
    }
    return timing;
}

inline void fillTimings(rizezivor::Timings& timings, const std::vector<TimingRow>& rows) {
    for (const auto& row : rows) timings.add(makeTiming(row));
}

/// Labels from "1 2 s1 3": each timing one second long, one after the other.
inline std::vector<TimingRow> labelled(const std::vector<std::string>& labels) {
    std::vector<TimingRow> rows;
    std::int32_t start = 0;
    for (const auto& label : labels) {
        rows.push_back({start, start + 1000, label});
        start += 1000;
    }
    return rows;
}

class AudioBookFixture : public booktest::BookFixture {
protected:
    // Interface texts live in one process-wide table: each test starts and ends without any.
    void SetUp() override {
        common::StringManager::INSTANCE.setMappings(nullptr);
        booktest::BookFixture::SetUp();
    }
    void TearDown() override {
        common::StringManager::INSTANCE.setMappings(nullptr);
        booktest::BookFixture::TearDown();
    }

    /// Gives the library chapter audio with an audio file of that duration and the timings.
    static std::shared_ptr<rizezivor::AudioInfo> addChapterAudio(const std::shared_ptr<app::Book>& book,
                                                                 int chapter, const std::vector<TimingRow>& timings,
                                                                 std::int64_t durationMs = 60000) {
        auto info = book->getLibBook()->addAudio(chapter);
        info->getAudioFile()->setFilename(String::fromUtf8("c" + std::to_string(chapter) + ".mp3"));
        info->getAudioFile()->setDuration(durationMs);
        fillTimings(*info->getTimings(), timings);
        return info;
    }

    /// Makes C01 known to the context's book manager, so that books find their collection.
    void registerCollection() {
        context->getBookManager().addBookCollection(std::make_shared<app::BookCollection>(collection));
    }

    /// An app book of C01 made in memory (no file), with the names given.
    std::shared_ptr<app::Book> namedBook(const std::string& bookId, const std::string& name,
                                         const std::string& abbreviation = "") {
        auto libBook = collection->addBook(String::fromUtf8(bookId));
        libBook->setName(String::fromUtf8(name));
        libBook->setAbbrevName(String::fromUtf8(abbreviation));
        return std::make_shared<app::Book>(u"C01", context, libBook);
    }

    /// English interface texts for the ids.
    static void installStrings(std::initializer_list<std::pair<const char16_t*, const char16_t*>> texts) {
        auto mappings = std::make_shared<common::TranslationMappings>();
        mappings->setLanguage(u"en");
        for (const auto& [id, text] : texts) mappings->addOrModifyTranslation(u"en", id, text);
        common::StringManager::INSTANCE.setMappings(mappings);
    }
};

}  // namespace bookaudiotest
