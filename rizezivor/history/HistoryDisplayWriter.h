#pragma once

#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class AppLibrary;
class History;

/// Writer of the history page: the places of a history, newest first, each a block whose id
/// is its position in the history (0 the oldest), with the reference as the collection of the
/// place shows it and the date; a tap on a block navigates to "I-" and that position. An
/// empty history gives the interface texts "History_None" and "History_None_Info" instead.
class HistoryDisplayWriter {
public:
    explicit HistoryDisplayWriter(std::shared_ptr<AppLibrary> library);

    common::String getHtmlForHistory(const History& history) const;

private:
    common::String referenceText(const History& history, int index) const;

    std::shared_ptr<AppLibrary> mLibrary;
};

}  // namespace rizezivor
