#include "ApplicationCommon/System/ExternalOpener.h"

#include "common/lang/Log.h"
#include "platform/ui/Url.h"

namespace app {

bool ExternalOpener::mayOpen(const common::String& address) {
    std::optional<platform::Url> url = platform::Url::parse(address);
    if (!url) return false;
    const common::String scheme = url->scheme.toLowerCase();
    if (scheme == u"http" || scheme == u"https") return !url->host.isEmpty();
    return scheme == u"mailto" || scheme == u"tel";
}

bool ExternalOpener::open(const common::String& address) {
    // The address may carry personal data (a mail address, a phone number): it is not logged.
    if (!mayOpen(address)) {
        KAV_LOG_WARNING("ExternalOpener: an address outside the web, mail and telephone schemes was refused");
        return false;
    }
    return launch(address);
}

}  // namespace app
