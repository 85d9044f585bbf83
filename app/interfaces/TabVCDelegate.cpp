#include "interfaces/TabVCDelegate.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

namespace app {

void TabVCDelegate::evalJavaScript(const common::String&, ScriptResultHandler completion) {
    if (completion) completion(std::nullopt);
}

std::optional<rizezivor::Reference> TabVCDelegate::getSelectedReference() const { return std::nullopt; }

std::shared_ptr<rizezivor::SelectedTextItems> TabVCDelegate::getSelectedTextItems() const {
    return std::make_shared<rizezivor::SelectedTextItems>();
}

}  // namespace app
