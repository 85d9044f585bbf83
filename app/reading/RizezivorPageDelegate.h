#pragma once

#include <memory>

namespace app {

class Book;

/// What the reading screen offers the app's models: the book manager holds one without
/// keeping it alive.
class RizezivorPageDelegate {
public:
    virtual ~RizezivorPageDelegate() = default;
    /// Applies the book's locked orientation (landscape, portrait or none) to the screen.
    virtual void resetOrientation_book(const std::shared_ptr<Book>& book) = 0;
};

}  // namespace app
