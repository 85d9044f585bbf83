#include "common/config/deeplinking/UriFormats.h"

namespace common {

void UriFormats::add(const String& uri) {
    add(std::make_shared<UriFormat>(uri));
}

void UriFormats::add(const String& uri, std::optional<UriFormatType> type) {
    auto format = std::make_shared<UriFormat>(uri);
    format->setType(type);
    add(std::move(format));
}

std::shared_ptr<UriFormat> UriFormats::getFirstOfType(UriFormatType type) const {
    for (const auto& format : mItems) {
        if (format->getType() == type) return format;
    }
    return nullptr;
}

} // namespace common
