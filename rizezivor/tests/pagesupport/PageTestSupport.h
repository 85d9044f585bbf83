#pragma once

// Shared fixture of the page writer tests: a library with the default configuration and
// markers, one collection "C01", books read from USFM lines, and a writer for the library.

#include "common/lang/Create.h"
#include "common/utils/StringManager.h"
#include "common/text/String.h"
#include "common/writer/ExportType.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <initializer_list>
#include <memory>
#include <string>

namespace rizezivor::pagetest {

/// Lines of USFM text, one per literal.
inline common::StringList usfm(std::initializer_list<const char16_t*> texts) {
    common::StringList lines;
    for (const char16_t* text : texts) lines.emplace_back(text);
    return lines;
}

/// The text split into lines at "\n".
inline common::StringList usfmText(const std::u16string& text) {
    common::StringList lines;
    std::u16string line;
    for (char16_t c : text) {
        if (c == u'\n') {
            lines.emplace_back(line);
            line.clear();
        } else {
            line.push_back(c);
        }
    }
    if (!line.empty()) lines.emplace_back(line);
    return lines;
}

struct PageFixture {
    std::shared_ptr<AppLibrary> library;
    std::shared_ptr<BookCollection> collection;

    /// A library with its default configuration and USFM markers and one collection "C01".
    static PageFixture make() {
        PageFixture fixture;
        fixture.library = common::create<AppLibrary>(common::TomewrightProgram::QELMO);
        Markers& markers = fixture.library->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        fixture.collection = fixture.library->addBookCollection(u"C01");
        return fixture;
    }

    /// Reads the lines into a new book of the collection (its code from "\id").
    std::shared_ptr<Book> addBook(const common::StringList& lines, BookCollection* into = nullptr) {
        auto book = std::make_shared<Book>();
        SfmParser parser(*library);
        parser.loadBookFromStringList(lines, book);
        (into ? *into : *collection).addBook(book);
        return book;
    }

    std::unique_ptr<DisplayWriter> writer(common::ExportType type = common::ExportType::APP) const {
        return std::make_unique<DisplayWriter>(library, type);
    }
};

/// The library's interface strings (the built-in English texts unless the test adds others)
/// installed in the shared string manager for one test; the previous ones come back after it.
class InstalledStrings {
public:
    explicit InstalledStrings(AppLibrary& library) : mPrevious(common::StringManager::INSTANCE.getMappings()) {
        common::StringManager::INSTANCE.setMappingsCopy(library.getConfig().getTranslationMappings());
    }
    ~InstalledStrings() { common::StringManager::INSTANCE.setMappings(mPrevious); }
    InstalledStrings(const InstalledStrings&) = delete;
    InstalledStrings& operator=(const InstalledStrings&) = delete;

private:
    std::shared_ptr<common::TranslationMappings> mPrevious;
};

} // namespace rizezivor::pagetest
