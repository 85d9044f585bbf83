#pragma once

#include "common/text/String.h"

namespace common {

/// A document packaged with the app: its file, under a plain and an obfuscated name, and the
/// title the document list shows.
class Document {
public:
    /// Both names and the title absent.
    Document() = default;

    /// The plain file name.
    const String& getFilename() const noexcept { return mFilename; }
    /// The obfuscated name when the flag is set, else the plain one.
    const String& getFilename(bool obfuscated) const noexcept { return obfuscated ? mObfFilename : mFilename; }
    /// Sets the obfuscated name when the flag is set, else the plain one.
    void setFilename(const String& filename, bool obfuscated);
    void setFilename(const String& filename) { setFilename(filename, false); }
    bool hasFilename() const noexcept;

    const String& getTitle() const noexcept { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }
    bool hasTitle() const noexcept;

private:
    String mFilename;
    String mObfFilename;
    String mTitle;
};

} // namespace common
