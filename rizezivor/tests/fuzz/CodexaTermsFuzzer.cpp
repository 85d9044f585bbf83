// Feeds arbitrary bytes as XML to the term-list, renderings, localization and canons readers.
// Nothing may crash, and every item a reader added must be found again under its id.
#include "rizezivor/library/Canons.h"
#include "rizezivor/parser/codexa/canons/CanonsParser.h"
#include "rizezivor/parser/codexa/terms/BiblicalTermsParser.h"
#include "rizezivor/parser/codexa/terms/TermLocalizationsParser.h"
#include "rizezivor/parser/codexa/terms/TermRenderingsParser.h"

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

// The lookup is passed in because each list names its getter differently. Only a non-null result
// is required, not the same item, so two items sharing an id pass as long as one of them is found.
template <typename List, typename Lookup>
void requireFoundById(const List& list, Lookup lookup) {
    for (const auto& item : list) require(lookup(item->getId()) != nullptr);
}

} // namespace

// One text goes to all four readers, whichever format it resembles, and each fills a new list, so
// nothing carries over from one reader or input to the next.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const common::String xml = common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));

    auto terms = std::make_shared<rizezivor::BiblicalTerms>();
    rizezivor::BiblicalTermsParser termsParser;
    termsParser.setBiblicalTerms(terms);
    // A failed parse is an accepted outcome, but it must leave a message that is not null; an
    // empty one passes. The items are checked either way, including those added before the
    // failure.
    if (!termsParser.parseString(xml)) require(!termsParser.getErrorMessage().isNull());
    requireFoundById(*terms, [&](const common::String& id) { return terms->getTerm(id); });

    auto renderings = std::make_shared<rizezivor::TermRenderings>();
    rizezivor::TermRenderingsParser renderingsParser;
    renderingsParser.setTermRenderings(renderings);
    // The result is ignored here and for the two readers below: malformed XML is expected, and
    // whatever was added up to that point still has to be found.
    renderingsParser.parseString(xml);
    requireFoundById(*renderings, [&](const common::String& id) { return renderings->getRendering(id); });

    auto localizations = std::make_shared<rizezivor::TermLocalizations>();
    rizezivor::TermLocalizationsParser localizationsParser;
    localizationsParser.setLocalizations(localizations);
    localizationsParser.parseString(xml);
    requireFoundById(*localizations, [&](const common::String& id) { return localizations->getLocalization(id); });

    // Canons get no lookup check, so this part only shows that reading ends without a crash.
    auto canons = std::make_shared<rizezivor::Canons>();
    rizezivor::CanonsParser canonsParser;
    canonsParser.setCanons(canons);
    canonsParser.parseString(xml);
    return 0;
}
