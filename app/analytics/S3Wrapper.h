#pragma once

#include "common/text/String.h"

#include <functional>

namespace app {

/// The digest's uploader: registers the storage client of a provider and puts digest texts.
class S3Wrapper {
public:
    /// Told once whether the digest reached the store.
    using SendCompletion = std::function<void(bool sent)>;

    virtual ~S3Wrapper() = default;
    virtual void registerS3Provider(const common::String& region, const common::String& poolId,
                                    const common::String& providerId) = 0;
    /// Starts the upload of one digest and returns at once.
    virtual void sendDigest(const common::String& digest, SendCompletion completion) = 0;
};

}  // namespace app
