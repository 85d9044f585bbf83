#pragma once

#include "common/features/Features.h"
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/BookTabs.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rizezivor::test {

/// A library with a helper to add books whose chapters are marked empty or not.
class NavigationFixture : public ::testing::Test {
protected:
    using BookPtr = std::shared_ptr<Book>;
    using ChapterPtr = std::shared_ptr<Chapter>;

    void SetUp() override { library = common::create<AppLibrary>(common::TomewrightProgram::QELMO); }

    void setAppFeature(const char16_t* name, bool on) {
        library->getConfig().getFeatures().addOrModify(common::String(name), on);
    }

    /// Adds a book to the collection; each character of `chapters` is one chapter, numbered
    /// from 1: 'x' has text, '-' is empty.
    static BookPtr addBook(BookCollection& collection, const char16_t* id, bool withIntroduction,
                           const std::string& chapters) {
        auto book = collection.addBook(common::String(id));
        if (withIntroduction) {
            book->setIntroCount(1);
            book->getIntroduction();
        }
        for (std::size_t i = 0; i < chapters.size(); ++i) {
            book->getOrAddChapter(static_cast<std::int32_t>(i + 1))->setEmpty(chapters[i] == '-');
        }
        return book;
    }

    /// "GEN 3", "GEN intro", "GEN -" (no chapter) or "none".
    static std::string describe(const std::optional<BookChapter>& position) {
        if (!position) return "none";
        std::string text = position->hasBook() ? position->getBook()->getBookId().toUtf8() : "?";
        if (!position->hasChapter()) return text + " -";
        const auto& chapter = position->getChapter();
        return text + " " + (chapter->isIntroduction() ? std::string("intro")
                                                       : std::to_string(chapter->getChapterNumber()));
    }

    std::shared_ptr<AppLibrary> library;
};

} // namespace rizezivor::test
