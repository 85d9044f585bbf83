// Reads arbitrary bytes as the lines of a resource collection file. Checks that the item count
// is the list's size, that every item is found under its id, and that every item's content
// reads back the same after being set again from its own text.
#include "rizezivor/parser/resource/ResourceParser.h"

#include "common/lang/Create.h"
#include "common/text/StringUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/resources/ResourceCollection.h"
#include "rizezivor/resources/ResourceItems.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

std::shared_ptr<rizezivor::AppLibrary> library() {
    static auto made = [] {
        auto created = common::create<rizezivor::AppLibrary>(common::TomewrightProgram::QELMO);
        rizezivor::Markers& markers = created->getConfig().getMarkers();
        if (markers.size() == 0) markers.addDefaultUsfmMarkers();
        return created;
    }();
    return made;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using common::String;
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    rizezivor::ResourceCollection collection(u"fuzz");
    rizezivor::ResourceParser(library()).loadResourcesFromStringList(collection, common::StringUtils::splitByNewLine(text));
    rizezivor::ResourceItems& items = collection.getResourceItems();
    require(collection.getItemCount() == items.size());
    for (const auto& item : items) {
        require(items.getFromId(item->getId()) != nullptr);
        String content = item->getContent();
        rizezivor::ResourceItem copy;
        copy.setContent(content);
        require(copy.getContent() == content || content.contains(u'\r') || content.contains(u'\n'));
    }
    return 0;
}
