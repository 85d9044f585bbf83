#include "common/appdef/Metadata.h"

namespace common {

const String Metadata::COPYRIGHT_TEXT(u"copyright-text");
const String Metadata::COPYRIGHT_AUDIO(u"copyright-audio");
const String Metadata::COPYRIGHT_IMAGES(u"copyright-images");
const String Metadata::COPY_SHARE_MESSAGE(u"copy-share-message");
const String Metadata::LICENCE_TEXT(u"license-text");
const String Metadata::LICENCE_AUDIO(u"license-audio");
const String Metadata::LICENCE_IMAGES(u"license-images");

std::shared_ptr<MetadataItem> Metadata::getItem(const String& name, const String& language) const {
    for (const auto& item : mItems) {
        // String equality keeps null apart from every text, so a null language matches
        // only an item without language.
        if (item->getName() == name && item->getLanguage() == language) return item;
    }
    return nullptr;
}

String Metadata::getItemContent(const String& name) const {
    auto item = getItem(name);
    return item ? item->getContent() : String();
}

void Metadata::addOrModifyItem(const String& name, const String& language, const String& content) {
    if (auto item = getItem(name, language)) {
        item->setContent(content);
    } else {
        add(std::make_shared<MetadataItem>(name, language, content));
    }
}

void Metadata::removeItem(const String& name) {
    if (auto item = getItem(name)) remove(item.get());
}

} // namespace common
