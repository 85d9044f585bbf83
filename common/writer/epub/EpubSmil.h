#pragma once

#include "common/text/String.h"
#include "common/writer/epub/EpubSmilItems.h"

#include <cstdint>
#include <memory>

namespace common {

/// A SMIL 3.0 media overlay of one XHTML content document: its clips and the overlay text.
class EpubSmil {
public:
    EpubSmil() = default;

    const String& getTextFilename() const { return mTextFilename; }
    void setTextFilename(const String& textFilename) { mTextFilename = textFilename; }

    /// Appends a clip and returns it.
    std::shared_ptr<EpubSmilItem> addItem(const String& textSource, const String& audioSource, int32_t clipBegin,
                                          int32_t clipEnd);
    EpubSmilItems& getSmilItems() { return mSmilItems; }
    const EpubSmilItems& getSmilItems() const { return mSmilItems; }

    /// The overlay document, one line per entry; the caller joins them into the file.
    StringList getSmilFileLines() const;

    /// A clip time in seconds: a whole number without decimals, else the shortest exact decimal.
    static String formatAsSeconds(int32_t milliseconds);

private:
    String mTextFilename;
    EpubSmilItems mSmilItems;
};

} // namespace common
