#pragma once

#include "common/text/String.h"

namespace common {

/// What a sent request reports back: the answer, an error text returned by the service, or a
/// failure of the request itself.
class ResponseListener {
public:
    virtual ~ResponseListener() = default;
    virtual void onResponseSuccess(const String& response) = 0;
    virtual void onResponseError(const String& error) = 0;
    virtual void onFailure(const String& failure) = 0;
};

} // namespace common
