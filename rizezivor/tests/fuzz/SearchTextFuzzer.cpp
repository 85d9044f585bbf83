// Reads arbitrary bytes as three lines and more: an accent-folding table, a literal query and a
// text. Checks that the quick filter of a literal search never turns down a text in which the
// case-insensitive pattern finds the literal, neither as it stands nor once its inline markup is
// removed, nor once the typographic quotes of both are folded to the typed ones (which keeps
// every position); that folding leaves a text it does not touch unchanged; and that folding and
// the cut of long contexts hold on any input.
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/search/SearchInitiator.h"
#include "rizezivor/search/SearchQuotes.h"
#include "rizezivor/search/SearchTextFilter.h"
#include "rizezivor/writer/DisplayWriter.h"
#include "rizezivor/writer/TextWriter.h"

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using common::String;

void require(bool condition) {
    if (!condition) std::abort();
}

/// An initiator that is never called: the fuzzer runs the searcher's text steps only.
class SilentInitiator : public rizezivor::SearchInitiator {
public:
    void onFoundResult(std::shared_ptr<const rizezivor::SearchResult>) override {}
    std::shared_ptr<rizezivor::DisplayWriter> getDisplayWriter() override { return nullptr; }
    void loadBook(const std::shared_ptr<rizezivor::BookCollection>&, const std::shared_ptr<rizezivor::Book>&) override {}
    void loadChapter(const std::shared_ptr<rizezivor::BookCollection>&, const std::shared_ptr<rizezivor::Book>&,
                     const std::shared_ptr<rizezivor::Chapter>&) override {}
};

/// The next line of the input (without its line end), or the rest when there is no line end.
String nextLine(const String& input, int& at) {
    const int end = input.indexOf(u'\n', at);
    const String line = input.substring(at, end < 0 ? input.length() : end);
    at = end < 0 ? input.length() : end + 1;
    return line;
}

bool patternFinds(const common::Regex& pattern, const String& text) {
    try {
        return pattern.find(text);
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const String input = String::fromUtf8(std::string(reinterpret_cast<const char*>(data), size));
    int at = 0;
    const String table = nextLine(input, at);
    const String literal = nextLine(input, at);
    const String text = input.substring(at);

    if (const auto filter = rizezivor::SearchTextFilter::forLiteral(literal, true)) {
        const common::Regex pattern =
            common::Regex::fromData(u"(" + common::Regex::quote(literal) + u")", common::Regex::CaseInsensitive);
        if (patternFinds(pattern, text)) require(filter->mayHold(text.view()));
        const String quoted = rizezivor::SearchQuotes::fold(text);
        require(quoted.length() == text.length());
        const common::Regex quotedPattern = common::Regex::fromData(
            u"(" + common::Regex::quote(rizezivor::SearchQuotes::fold(literal)) + u")", common::Regex::CaseInsensitive);
        if (patternFinds(quotedPattern, quoted)) require(filter->mayHold(text.view()));
        if (rizezivor::TextWriter::mayHoldInlineMarkup(text.view()) && rizezivor::TextWriter::removalOnlyCuts(text)) {
            static rizezivor::TextWriter writer(common::ExportType::APP);
            const String stripped = writer.removeAllInlineMarkup(text);
            if (patternFinds(pattern, stripped)) {
                require(filter->mayHoldAfterCuts(text.view(), rizezivor::TextWriter::kRemovalCutStarts));
            }
        }
    }

    SilentInitiator initiator;
    rizezivor::RizezivorSearcher searcher(initiator);
    searcher.setAccentTable(table);
    const String folded = searcher.removeAccents(text);
    if (!searcher.foldingTouches(text.view())) require(folded == text);
    const String context = searcher.getReducedLengthContextString(folded);
    require(context.length() <= folded.length());
    return 0;
}
