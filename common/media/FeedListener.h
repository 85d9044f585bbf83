#pragma once

#include "common/text/String.h"

namespace common {

class Feed;

/// What a component that fetches feeds reports: a new document, a failure, or a document
/// unchanged since the fetch whose entity tag and last-modified date the feed keeps.
class FeedListener {
public:
    virtual ~FeedListener() = default;
    virtual void onSuccess(Feed& feed, const String& text) = 0;
    virtual void onFailure(Feed& feed, const String& text) = 0;
    virtual void onNotModified(Feed& /*feed*/) {}
    virtual void log(const String& /*text*/) {}
};

} // namespace common
