/*
 * Converts the link key script once and hands out that same string afterwards.
 */
#include "webpanes/PaneLinkKeys.h"

#include "app/pagescripts/paneLinkKeys.h"

namespace app {

const common::String& paneLinkKeysScript() {
    static const common::String script = common::String::fromUtf8(pagescripts::paneLinkKeys());
    return script;
}

}  // namespace app
