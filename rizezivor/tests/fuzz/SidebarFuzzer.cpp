// Reads arbitrary bytes as lines of publisher text: each line opens a sidebar (checked that a
// category, when found, is a non-blank one-line stretch between "\cat " and "\cat*" of the
// line) and is read as a book source type and as a book file name (neither may fail).
#include "rizezivor/library/BookSourceType.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Sidebar.h"

#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using common::String;
using common::StringUtils;

void require(bool condition) {
    if (!condition) std::abort();
}

void checkSidebar(const String& text) {
    rizezivor::Sidebar sidebar(text);
    require(sidebar.getContent() == u"");
    require(sidebar.getElements()->isEmpty());
    const String& category = sidebar.getCategory();
    if (category.isNull()) return;
    require(StringUtils::isNotBlank(category));
    require(!category.contains(u'\n') && !category.contains(u'\r'));
    require(text.contains((String(u"\\cat ") + category + u"\\cat*").view()));
}

void checkSourceType(const String& text) {
    (void)rizezivor::BookSourceType::fromString(text);
    auto fromName = rizezivor::BookSourceType::getFromFilename(text);
    require((fromName == rizezivor::BookSourceType::NONE) == StringUtils::isBlank(text));
    auto type = rizezivor::BookType::fromString(text);
    if (type) require(type->getText() == text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    checkSidebar(text);
    for (const String& line : StringUtils::splitByNewLine(text)) {
        checkSidebar(line);
        checkSourceType(line);
    }
    return 0;
}
