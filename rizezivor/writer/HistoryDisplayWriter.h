#pragma once

#include "common/text/String.h"
#include "rizezivor/writer/TextWriter.h"

#include <cstdint>
#include <memory>

namespace rizezivor {

class AppLibrary;
class History;
class HistoryItem;
class Reference;

/// Writes the page of the reading history, newest first. Each entry is a block whose id is
/// the item's position in the history (0 the oldest) and shows the collection (when the app
/// has several), the place as the reader sees it and when it was opened; a tap on an entry
/// navigates to "I-" followed by that position. Names and places are escaped as page text.
class HistoryDisplayWriter : public TextWriter {
public:
    /// The layout direction is taken from the library's configuration now.
    explicit HistoryDisplayWriter(std::shared_ptr<AppLibrary> library);

    /// The whole page: its places newest first, each once at its latest visit. Throws
    /// common::NullPointerException without a library.
    common::String getHtmlForHistory(const History& history);
    /// Appends one entry; nothing for an item without a reference or whose place has no
    /// display text.
    void addHistoryItem(const HistoryItem& item, const common::String& id);

    /// "history-align-left" in a right-to-left layout, else "history-align-right".
    const char16_t* getDatePosition() const noexcept;
    bool isLayoutRtl() const noexcept { return mLayoutDirection == 1; }
    /// The display string of the reference within its collection, as the chapter pages write it.
    common::String formatReference(const Reference& reference);

private:
    void writeCssElements();
    void writeJavaScriptAtEnd();
    AppLibrary& requireLibrary() const;

    std::shared_ptr<AppLibrary> mLibrary;
    std::int32_t mLayoutDirection = 0;
};

} // namespace rizezivor
