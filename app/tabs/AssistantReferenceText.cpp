#include "tabs/AssistantReferenceText.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/Reference.h"

namespace app {

common::String assistantReferenceText(const Vedodurod& context, const rizezivor::Reference* reference) {
    const auto& library = context.getLibrary();
    if (!reference || !library) return common::String(u"");
    const auto collection = context.getBookManager().getCurrentBookCollection();
    const auto libraryCollection = collection ? collection->getLibBookCollection() : nullptr;
    if (!libraryCollection) return common::String(u"");
    return common::StringUtils::nullToEmpty(
        library->getReferenceDisplayString(libraryCollection.get(), *reference, true, false));
}

}  // namespace app
