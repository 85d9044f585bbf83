#include "pages/SelectionScripts.h"

#include "webpanes/BasePaneViewController.h"
#include "common/writer/PageEscapes.h"

namespace app {

using common::String;

namespace {

String selectionArgument(const String& text) { return common::PageEscapes::jsonString(text); }

}  // namespace

void SelectionScripts::markSelected(BasePaneViewController& pane, const String& id, bool selected) {
    pane.callPageFunction(u"modifyClassOfElements", String(u"[") + selectionArgument(id) + String(u",\"selected\",") +
                                                        String(selected ? u"true" : u"false") + String(u"]"));
}

void SelectionScripts::deselect(BasePaneViewController& pane, const String& id) {
    pane.callPageFunction(u"deselectElements", String(u"[") + selectionArgument(id) + String(u"]"));
}

void SelectionScripts::highlight(BasePaneViewController& pane, const String& id, std::int32_t pen) {
    pane.callPageFunction(u"highlightElements",
                          String(u"[") + selectionArgument(id) + String(u",") + String::number(pen) + String(u"]"));
}

void SelectionScripts::removeHighlighting(BasePaneViewController& pane, const String& id) {
    pane.callPageFunction(u"removeHighlightingFromElements", String(u"[") + selectionArgument(id) + String(u"]"));
}

void SelectionScripts::addBookmark(BasePaneViewController& pane, const String& sectionId, int linkIndex,
                                   const String& name) {
    pane.callPageFunction(u"addBookmark", String(u"[") + selectionArgument(sectionId) + String(u",") +
                                              String::number(linkIndex) + String(u",") + selectionArgument(name) +
                                              String(u"]"));
}

void SelectionScripts::removeBookmark(BasePaneViewController& pane, int linkIndex) {
    pane.callPageFunction(u"removeBookmark", String(u"[") + String::number(linkIndex) + String(u"]"));
}

}  // namespace app
