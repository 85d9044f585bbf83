#include "ApplicationCommon/Helpers/QueryParameters.h"

#include "common/lang/Log.h"

namespace app {

QueryParameters::QueryParameters(const std::optional<common::String>& url) {
    auto parsed = platform::Url::parse(url ? *url : common::String(u""));
    if (parsed) {
        if (auto items = parsed->queryItems()) mQueryItems = std::move(*items);
    }
    // Names only: links may carry personal values (codes, e-mail addresses), which stay out
    // of the log.
    common::String line(u"queryItems: ");
    line.appendNumber(static_cast<long long>(mQueryItems.size())).append(u" [");
    for (std::size_t i = 0; i < mQueryItems.size(); ++i) {
        if (i > 0) line.append(u", ");
        line.append(mQueryItems[i].name);
    }
    line.append(u']');
    KAV_LOG_DEBUG(line);
}

std::optional<common::String> QueryParameters::operator[](const common::String& name) const {
    for (const auto& item : mQueryItems) {
        if (item.name == name) return item.value;
    }
    return std::nullopt;
}

}  // namespace app
