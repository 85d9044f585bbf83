#pragma once

#include "common/appdef/MetadataItem.h"
#include "common/lang/ObjectList.h"

#include <memory>

namespace common {

/// The copyright and licence texts of a book collection or a book: named items, each for
/// one language or (language null) for all. Names and languages compare exactly.
class Metadata : public ObjectList<MetadataItem> {
public:
    static const String COPYRIGHT_TEXT;
    static const String COPYRIGHT_AUDIO;
    static const String COPYRIGHT_IMAGES;
    static const String COPY_SHARE_MESSAGE;
    static const String LICENCE_TEXT;
    static const String LICENCE_AUDIO;
    static const String LICENCE_IMAGES;

    /// The first item of that name whose language equals the given one; a null language
    /// matches only an item without language. Null when none matches.
    std::shared_ptr<MetadataItem> getItem(const String& name, const String& language) const;
    std::shared_ptr<MetadataItem> getItem(const String& name) const { return getItem(name, String()); }
    /// The content of the item of that name without language; null when there is none.
    String getItemContent(const String& name) const;

    /// Replaces the content of the matching item, or appends a new item.
    void addOrModifyItem(const String& name, const String& language, const String& content);
    void addOrModifyItem(const String& name, const String& content) { addOrModifyItem(name, String(), content); }

    /// Removes the item of that name without language, when there is one.
    void removeItem(const String& name);
};

} // namespace common
