#pragma once

// A library for the download page tests: collections, books and chapter audio of chosen
// sources made in code, the interface strings installed, English dates, and the writer.

#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/AudioSources.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/download/DownloadDisplayWriter.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <unicode/locid.h>

#include <initializer_list>
#include <memory>
#include <optional>

namespace rizezivor::downloadtest {

using common::AudioSourceType;
using common::MediaAccessMethod;
using common::String;

/// Sets the default locale for one test and puts the previous one back.
class DefaultLocale {
public:
    explicit DefaultLocale(const char* name) : mPrevious(icu::Locale::getDefault()) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
    }
    ~DefaultLocale() {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(mPrevious, status);
    }
    DefaultLocale(const DefaultLocale&) = delete;
    DefaultLocale& operator=(const DefaultLocale&) = delete;

private:
    icu::Locale mPrevious;
};

struct DownloadPageFixture {
    DefaultLocale locale{"en_US"};
    std::shared_ptr<AppLibrary> library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
    pagetest::InstalledStrings strings{*library};

    std::shared_ptr<common::AudioSource> source(const AudioSourceType& type,
                                                std::initializer_list<MediaAccessMethod> methods = {}) {
        auto added = library->getAppConfig().getAudioSources().add(type);
        for (const auto& method : methods) added->getAccessMethods().insert(method);
        return added;
    }
    std::shared_ptr<common::AudioSource> downloadSource() {
        return source(AudioSourceType::DOWNLOAD, {MediaAccessMethod::DOWNLOAD});
    }

    std::shared_ptr<BookCollection> collection(const char16_t* id, const char16_t* name) {
        auto added = library->addBookCollection(String(id));
        added->getName().add(String(u"en"), String(name));
        return added;
    }

    static std::shared_ptr<Book> book(BookCollection& collection, const String& id, const String& name) {
        auto added = collection.addBook(id);
        added->setName(name);
        return added;
    }

    /// Chapter audio 1..count of the book from the source; the first `found` files are found.
    static void chapters(Book& book, int count, const String& sourceId, int found = 0) {
        for (int chapter = 1; chapter <= count; ++chapter) {
            book.getOrAddChapter(chapter);
            auto info = book.addAudio(chapter);
            info->getAudioFile()->setFilename(book.getBookId() + u"_" + String::number(chapter) + u".mp3");
            info->getAudioFile()->setAudioSourceId(sourceId);
            info->getAudioFile()->setFound(chapter <= found);
        }
    }

    DownloadDisplayWriter writer() const { return DownloadDisplayWriter(library); }
};

/// Sixty-six books of 3 to 50 chapters, all from one downloadable source, a third of them
/// partly on the device: the size of a Bible's audio download page.
inline std::shared_ptr<BookCollection> addBible(DownloadPageFixture& fixture, const String& sourceId) {
    auto bible = fixture.collection(u"C01", u"Bible");
    for (int n = 1; n <= 66; ++n) {
        const String id = u"B" + String::number(n);
        auto added = DownloadPageFixture::book(*bible, id, u"Book " + String::number(n));
        DownloadPageFixture::chapters(*added, 3 + (n * 7) % 48, sourceId, n % 3 == 0 ? 2 : 0);
    }
    return bible;
}

} // namespace rizezivor::downloadtest
