#pragma once

#include "common/text/String.h"

namespace rizezivor {

/// A name and an address, as Aquifer metadata gives a licence or a copyright holder. Texts are
/// never null.
class AquiferLicense {
public:
    const common::String& getName() const noexcept { return mName; }
    void setName(const common::String& name) { mName = name.isNull() ? common::String(u"") : name; }
    const common::String& getUrl() const noexcept { return mUrl; }
    void setUrl(const common::String& url) { mUrl = url.isNull() ? common::String(u"") : url; }

private:
    common::String mName{u""};
    common::String mUrl{u""};
};

/// The holder of an Aquifer resource's copyright: the same two texts.
using AquiferCopyrightHolder = AquiferLicense;

} // namespace rizezivor
