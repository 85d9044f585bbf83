#pragma once

#include "common/parser/ConfigActionRegistry.h"
#include "common/parser/ConfigHandler.h"
#include "rizezivor/parser/config/RizezivorConfigTag.h"

#include <memory>
#include <optional>

namespace rizezivor {

class AppLibrary;
class Book;
class BookCollection;
class Config;

/// Reader layer of scripture and reading apps, on top of the common layer.
///
/// For every element the common layer acts first, then this layer maps the name with
/// RizezivorConfigTag::fromString and runs its own registered action; an element whose name
/// belongs to both vocabularies ("name", "title") is acted on by both. The scripture areas
/// plug in as registrars of this layer's registry (see common::ConfigActionRegistry), and
/// their end-of-document steps run after the common ones. The frame's own part here: the
/// root tag (which tells a book-details file), the inline markup a, b, i and u that rebuilds
/// a text with its markup in getTextValue, and the edition's defaults for the builder.
class RizezivorConfigHandler : public common::ConfigHandler {
public:
    using Registry = common::ConfigActionRegistry<RizezivorConfigHandler, RizezivorConfigTag>;

    RizezivorConfigHandler();
    ~RizezivorConfigHandler() override;

    void endDocument() override;
    void onStartElement(const common::String& tag, const common::XmlAttributes& attributes) override;
    void onEndElement(const common::String& tag, const common::String& text) override;
    void setProgram(const std::optional<common::TomewrightProgram>& program) override;

    /// Sets the library as the model and takes its configuration.
    void setLibrary(const std::shared_ptr<AppLibrary>& library);
    const std::shared_ptr<AppLibrary>& getLibrary() const noexcept { return mLibrary; }
    /// The library's configuration; null until the library is set.
    Config* getConfig() const noexcept { return mConfig; }

    void setBuilderProgram(const std::optional<common::TomewrightProgram>& program) { mBuilderProgram = program; }
    const std::optional<common::TomewrightProgram>& getBuilderProgram() const noexcept { return mBuilderProgram; }

    /// The book and collection being read; preset by the caller for a book-details file.
    const std::shared_ptr<Book>& getCurrentBook() const noexcept { return mCurrentBook; }
    void setBook(const std::shared_ptr<Book>& book) { mCurrentBook = book; }
    const std::shared_ptr<BookCollection>& getCurrentBookCollection() const noexcept { return mCurrentBookCollection; }
    void setBookCollection(const std::shared_ptr<BookCollection>& collection) { mCurrentBookCollection = collection; }

    /// The scripture tag of the root element; none before the first start tag.
    const std::optional<RizezivorConfigTag>& getFirstTag() const noexcept { return mFirstTag; }
    bool isBookDetailsXml() const { return mFirstTag == RizezivorConfigTag::BOOK_DETAILS; }

    /// The text rebuilt with its inline markup; null until markup was met.
    const common::String& getTextValue() const noexcept { return mTextValue; }
    void setTextValue(const common::String& text) { mTextValue = text; }

    static const Registry& getRegistry();

private:
    static void registerFrame(Registry& registry);

    std::shared_ptr<AppLibrary> mLibrary;
    Config* mConfig = nullptr;
    std::optional<common::TomewrightProgram> mBuilderProgram;
    std::shared_ptr<Book> mCurrentBook;
    std::shared_ptr<BookCollection> mCurrentBookCollection;
    common::String mTextValue;
    std::optional<RizezivorConfigTag> mFirstTag;
};

} // namespace rizezivor
