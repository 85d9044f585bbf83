#pragma once

#include "common/text/String.h"
#include "rizezivor/search/SearchWords.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class Chapter;
class DisplayWriter;

/// Builds the word index of a collection in memory and gives the SQL text of the table that
/// holds it ("search_words_" and the collection id); the caller runs the statements and binds
/// the row values. The books must be loaded already: the builder loads nothing.
class SearchWordDatabaseBuilder {
public:
    explicit SearchWordDatabaseBuilder(std::shared_ptr<AppLibrary> library);
    ~SearchWordDatabaseBuilder();

    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    SearchWords buildSearchWordsIndex(BookCollection& collection);
    void addWordsFromChapterHtml(SearchWords& index, const Book& book, const Chapter& chapter);
    void addWordsFromChapterElements(SearchWords& index, const Book& book, Chapter& chapter);

    /// "search_words_" and the collection id, with every character of the id that is not an
    /// ASCII letter, digit or "_" written as "_": the name goes into SQL text as an identifier.
    static common::String getTableName(const BookCollection& collection);
    static common::String getSqlForCreateTable(const common::String& tableName);
    static common::String getSqlForCreateIndex(const common::String& tableName);
    static common::String getSqlForInsertRow(const common::String& tableName);

private:
    std::shared_ptr<AppLibrary> mLibrary;
    std::shared_ptr<DisplayWriter> mDisplayWriter;
};

} // namespace rizezivor
