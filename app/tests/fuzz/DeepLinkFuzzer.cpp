// Feeds arbitrary bytes, read as UTF-8, to the reading of the addresses that open the app: the
// parts of a custom-scheme link and its items, a universal link against address formats, the
// reference the items give, the "audio" words, OSIS codes and the log form of an address. None
// may fail; the log form never holds a control character or more than 203 bytes, and a
// universal link's reference is never empty.
#include "deeplinks/DeepLinkParser.h"
#include "common/config/deeplinking/UriFormat.h"
#include "common/config/deeplinking/UriFormatType.h"
#include "rizezivor/library/Reference.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void requireThat(bool condition) {
    if (!condition) std::abort();
}

std::vector<std::shared_ptr<common::UriFormat>> fuzzFormats() {
    std::vector<std::shared_ptr<common::UriFormat>> formats;
    auto web = std::make_shared<common::UriFormat>(u"https://web.example.org/bible");
    web->setType(common::UriFormatType::URL);
    auto custom = std::make_shared<common::UriFormat>(u"kav://");
    custom->setType(common::UriFormatType::CUSTOM_URI);
    auto untyped = std::make_shared<common::UriFormat>(u"https://");
    untyped->setType(std::nullopt);
    formats.push_back(custom);
    formats.push_back(untyped);
    formats.push_back(web);
    return formats;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String text = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    static const auto formats = fuzzFormats();

    const std::string logged = app::DeepLinkParser::forLog(text);
    requireThat(logged.size() <= 203);
    for (char c : logged) requireThat(static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);

    if (auto parts = app::DeepLinkParser::parts(text)) {
        app::QueryParameters items = app::DeepLinkParser::customSchemeParameters(text, *parts);
        if (auto ref = items[u"ref"]) {
            rizezivor::Reference reference(*ref);
            if (reference.hasBookId()) (void)app::DeepLinkParser::bookCodeFromOsisCode(reference.getBookId());
        }
        if (auto audio = items[u"audio"]) (void)app::DeepLinkParser::queryValueTrue(*audio);
    }
    if (auto rest = app::DeepLinkParser::universalLinkReference(text, formats)) {
        requireThat(!rest->isEmpty());
        rizezivor::Reference reference(*rest);
        (void)reference.getUsfmReferenceString();
    }
    (void)app::DeepLinkParser::bookCodeFromOsisCode(text);
    return 0;
}
