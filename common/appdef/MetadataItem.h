#pragma once

#include "common/text/String.h"

namespace common {

/// One named text of a publication (a copyright or licence text, the copy-and-share
/// message), for one language or, without a language, for every language.
class MetadataItem {
public:
    /// The item for every language.
    MetadataItem(const String& name, const String& content) : mName(name), mContent(content) {}
    MetadataItem(const String& name, const String& language, const String& content)
        : mName(name), mLanguage(language), mContent(content) {}

    const String& getName() const { return mName; }
    void setName(const String& name) { mName = name; }
    const String& getLanguage() const { return mLanguage; }
    void setLanguage(const String& language) { mLanguage = language; }
    const String& getContent() const { return mContent; }
    void setContent(const String& content) { mContent = content; }

    bool hasLanguage() const;
    bool hasContent() const;

private:
    String mName;
    String mLanguage;
    String mContent;
};

} // namespace common
