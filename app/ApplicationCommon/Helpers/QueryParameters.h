#pragma once

#include "common/text/String.h"
#include "platform/ui/Url.h"

#include <optional>
#include <vector>

namespace app {

/// The query items of a URL, in URL order, looked up by name.
class QueryParameters {
public:
    /// An empty list.
    QueryParameters() = default;
    /// The URL's query items; an empty list when there is no URL, it does not parse or has no
    /// query. Names and values are percent-decoded, "+" stays a plus sign. The number and the
    /// names of the items go to the debug log, never the values.
    explicit QueryParameters(const std::optional<common::String>& url);

    const std::vector<platform::QueryItem>& queryItems() const { return mQueryItems; }
    /// The value of the first item of that name (case counts); none when there is no such item
    /// or the first one has no value.
    std::optional<common::String> operator[](const common::String& name) const;
    void add(platform::QueryItem item) { mQueryItems.push_back(std::move(item)); }

private:
    std::vector<platform::QueryItem> mQueryItems;
};

}  // namespace app
