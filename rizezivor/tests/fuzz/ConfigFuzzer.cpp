// Reads arbitrary bytes as three lines: the start reference, the smallest and the largest text
// size of an app definition. Checks that the start reference gives a book and chapter within
// their rules and that every text size set afterwards lies within the limits read back.
#include "rizezivor/config/Config.h"

#include "common/lang/Create.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"

#include <algorithm>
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

rizezivor::Config& config() {
    static const auto made = common::create<rizezivor::Config>(common::TomewrightProgram::QELMO);
    return *made;
}

String lineOrEmpty(const common::StringList& lines, std::size_t index) {
    return index < lines.size() ? lines[index] : String(u"");
}

void checkStartReference(rizezivor::Config& cfg, const String& value) {
    cfg.getFeatures().addOrModify(u"start-at-reference", value);
    const String book = cfg.getStartBookId();
    const std::int32_t chapter = cfg.getStartChapterNumber();
    require(chapter >= -1);
    if (StringUtils::isBlank(value)) require(book.isNull() && chapter == -1);
    if (!book.isNull()) require(value.indexOf(book) >= 0);
}

void checkSizes(rizezivor::Config& cfg, const String& min, const String& max) {
    cfg.getFeatures().addOrModify(u"text-size-min", min);
    cfg.getFeatures().addOrModify(u"text-size-max", max);
    const std::int32_t low = cfg.getMinFontSize();
    const std::int32_t high = cfg.getMaxFontSize();
    for (std::int32_t size : {-1000, 0, 10, 20, 60, 1000}) {
        cfg.setContentsFontSize(size);
        const std::int32_t stored = cfg.getContentsFontSize();
        require(stored == std::max(std::min(size, high), low));
        cfg.incContentsFontSize();
        cfg.decContentsFontSize();
        cfg.setFontSize(size);
        require(cfg.getFontSize() == std::max(std::min(size, high), low));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    String text = String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    common::StringList lines = StringUtils::splitByNewLine(text);
    rizezivor::Config& cfg = config();
    checkStartReference(cfg, lineOrEmpty(lines, 0));
    checkSizes(cfg, lineOrEmpty(lines, 1), lineOrEmpty(lines, 2));
    return 0;
}
