#include "webpanes/WebPanePageScript.h"

#include "app/pagescripts/panePageFunctions.h"

namespace app {

// The element questions call the page's own functions (checkvisible, topcheckvisible,
// viewPortHeight, fade), which every chapter page defines; a page without them answers with a
// script error. The scroll report goes out at most once per animation frame.
const common::String& webPanePageScript() {
    static const common::String script = common::String::fromUtf8(pagescripts::panePageFunctions());
    return script;
}

}  // namespace app
