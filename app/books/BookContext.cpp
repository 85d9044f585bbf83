// How a book reaches the application context that owns it.

#include "books/Book.h"

#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "ios/DisplayWriterIOS.h"
#include "ios/RizezivorFactoryIOS.h"

namespace app {

// Gives a book its routes to the context's factory, display writer and features, and to the
// library collection behind its app collection. Each step checks the pointer it goes through, so a
// book without a context or collection gets null or false.
std::shared_ptr<ios::RizezivorFactoryIOS> Book::contextFactory() const {
    auto ctx = context();
    return ctx ? ctx->getFactory() : nullptr;
}

std::shared_ptr<ios::DisplayWriterIOS> Book::contextDisplayWriter() const {
    auto ctx = context();
    return ctx ? ctx->getDisplayWriter() : nullptr;
}

bool Book::configHasFeature(const common::String& name) const {
    auto ctx = context();
    return ctx && ctx->configHasFeature(name);
}

std::shared_ptr<rizezivor::BookCollection> Book::libCollection() const { return libCollectionOf(getBookCollection()); }

std::shared_ptr<rizezivor::BookCollection> Book::libCollectionOf(const std::shared_ptr<BookCollection>& c) const {
    return c ? c->getLibBookCollection() : nullptr;
}

}  // namespace app
