#include "interfaces/TabPageDelegate.h"

#include "rizezivor/library/Reference.h"

namespace app {

TabPageDelegate::AssistantReferences TabPageDelegate::getAssistantReferences() const { return {}; }

}  // namespace app
