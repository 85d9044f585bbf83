/*
 * Decides by a fixed list which editing actions a text view offers, and supplies the property
 * values and the widget that go with it.
 */
#include "ApplicationCommon/Views/NoCopyTextView.h"

#include "platform/ui/NoCopyTextWidget.h"

#include <array>

namespace app {

bool NoCopyTextView::canPerformAction(const common::String& action) {
    static const std::array<const char16_t*, 7> refused = {u"copy:",      u"paste:",  u"cut:",    u"select:",
                                                           u"selectAll:", u"_share:", u"_define:"};
    for (const char16_t* name : refused) {
        // Names are compared whole, colon included, so "copy" without its colon is not refused.
        if (action == common::String(name)) return false;
    }
    return true;
}

void NoCopyTextView::didMoveToSuperview(Properties& properties) {
    properties.selectable = false;
    properties.editable = true;
    properties.allowsEditingTextAttributes = false;
}

void* NoCopyTextView::widget() { return platform::createNoCopyTextWidget(); }

}  // namespace app
