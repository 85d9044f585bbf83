#include "tabs/AssistantAnswerLinks.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "common/text/PercentEncoding.h"
#include "common/text/Regex.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace app {

using common::String;

namespace {

/// The address of a passage's link: the code and the reference's string form, encoded.
String addressOf(const rizezivor::Reference& reference) {
    return String(AssistantAnswerLinks::kCodePrefix) +
           common::PercentEncoding::encode(reference.getUsfmReferenceString(), u"|.-_,:");
}

String anchor(const rizezivor::Reference& reference, const String& text) {
    return String(u"<a href=\"") + addressOf(reference) + u"\">" + text + u"</a>";
}

/// Markdown links of a text segment (already escaped for HTML), "[text](scheme://target)", and
/// the references named in the text between them.
String linkMarkdown(const Vedodurod& context, const String& text, const rizezivor::BookCollection& collection);

/// The pattern of a reference named with one of the collection's book names: the name, the
/// chapter, and a verse or a verse range after ":" or "."; kept for the collection last asked.
const common::Regex& namedReferencePattern(const rizezivor::BookCollection& collection,
                                           const std::map<String, String>*& bookOfName) {
    static String cachedFor;
    static std::optional<common::Regex> cached;
    static std::map<String, String> cachedNames;
    if (!cached || cachedFor != collection.getId()) {
        cachedNames.clear();
        for (const auto& book : collection.getBooks()) {
            if (!book) continue;
            for (const String& name : {book->getLongName(), book->getName(), book->getAbbrevName()}) {
                if (common::StringUtils::isNotBlank(name)) cachedNames.emplace(name, book->getBookId());
            }
        }
        std::vector<String> names;
        for (const auto& [name, id] : cachedNames) names.push_back(name);
        // The longest first: "1 John" before "John".
        std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return a.length() > b.length(); });
        String alternatives;
        for (const String& name : names) {
            if (!alternatives.isEmpty()) alternatives += u"|";
            alternatives += common::Regex::quote(name);
        }
        if (alternatives.isEmpty()) alternatives = u"(?!)";
        cached = common::Regex::compile(String(u"(?<![\\p{L}\\p{N}])(") + alternatives +
                                        u")\\s+([0-9]{1,3})(?:[:.]([0-9]{1,3})(?:\\s?[-\u2013]\\s?([0-9]{1,3}))?)?(?![\\p{L}\\p{N}])");
        cachedFor = collection.getId();
    }
    bookOfName = &cachedNames;
    return *cached;
}

/// References named with their book in a text segment ("John 3:16", "Romans 5:1-5", "Psalm 23").
String linkNamedReferences(const String& text, const rizezivor::BookCollection& collection) {
    const std::map<String, String>* bookOfName = nullptr;
    const common::Regex& pattern = namedReferencePattern(collection, bookOfName);
    common::Matcher match = pattern.matcher(text);
    String result(u"");
    int position = 0;
    while (match.find()) {
        result += text.substring(position, match.start());
        const auto book = bookOfName->find(match.group(1));
        const int chapter = std::stoi(match.group(2).toUtf8());
        String verses = match.group(3).isNull() ? String(u"") : match.group(3);
        if (!match.group(4).isNull()) verses = verses + u"-" + match.group(4);
        if (book == bookOfName->end() || chapter < 1) {
            result += match.group(0);
        } else {
            result += anchor(rizezivor::Reference(book->second, chapter, verses), match.group(0));
        }
        position = match.end();
    }
    result += text.substring(position);
    return result;
}

String linkMarkdown(const Vedodurod& context, const String& text, const rizezivor::BookCollection& collection) {
    static const common::Regex pattern = common::Regex::compile(
        u"\\[([^\\[\\]]{1,200})\\]\\(([A-Za-z][A-Za-z0-9+.-]*://[^()\\s]{1,200})\\)");
    common::Matcher match = pattern.matcher(text);
    String result(u"");
    int position = 0;
    while (match.find()) {
        result += linkNamedReferences(text.substring(position, match.start()), collection);
        const auto passage = AssistantAnswerLinks::passageOfTarget(context, match.group(2));
        // A link to anything but a passage keeps its text only.
        result += passage ? anchor(*passage, match.group(1)) : match.group(1);
        position = match.end();
    }
    result += linkNamedReferences(text.substring(position), collection);
    return result;
}

}  // namespace

String AssistantAnswerLinks::link(const Vedodurod& context, const String& html) {
    const auto current = context.getBookManager().getCurrentBookCollection();
    const auto collection = current ? current->getLibBookCollection() : nullptr;
    if (!collection || html.isEmpty()) return html;
    // Text between tags only: the formatter's tags carry no text of the answer.
    String result(u"");
    const std::u16string_view view = html.view();
    std::size_t position = 0;
    while (position < view.size()) {
        const std::size_t open = view.find(u'<', position);
        const std::size_t end = open == std::u16string_view::npos ? view.size() : open;
        if (end > position) {
            const String text(view.substr(position, end - position));
            result += linkMarkdown(context, text, *collection);
        }
        if (open == std::u16string_view::npos) break;
        const std::size_t close = view.find(u'>', open);
        const std::size_t after = close == std::u16string_view::npos ? view.size() : close + 1;
        result += String(view.substr(open, after - open));
        position = after;
    }
    return result;
}

std::optional<rizezivor::Reference> AssistantAnswerLinks::passageOfTarget(const Vedodurod& context, const String& target) {
    const int scheme = target.indexOf(u"://");
    if (scheme <= 0) return std::nullopt;
    String rest = target.substring(scheme + 3);
    String collection(u"");
    if (const int slash = rest.indexOf(u'/'); slash >= 0) {
        collection = rest.substring(0, slash);
        rest = rest.substring(slash + 1);
    }
    if (rest.isEmpty() || rest.indexOf(u'/') >= 0) return std::nullopt;
    rizezivor::Reference reference(collection.isEmpty() ? rest : collection + u"|" + rest);
    const auto& library = context.getLibrary();
    if (!reference.hasBookId() || reference.getChapterNumber() < 1 || !library || !library->hasBook(reference.getBookId())) {
        return std::nullopt;
    }
    return reference;
}

std::optional<rizezivor::Reference> AssistantAnswerLinks::referenceOf(const Vedodurod& context, const String& url) {
    const int slash = url.lastIndexOf(u'/');
    const String code = slash >= 0 ? url.substring(slash + 1) : url;
    if (!code.startsWith(kCodePrefix)) return std::nullopt;
    const String decoded = common::PercentEncoding::decodeStrict(code.substring(String(kCodePrefix).length()));
    if (decoded.isNull() || decoded.isEmpty()) return std::nullopt;
    rizezivor::Reference reference(decoded);
    const auto& library = context.getLibrary();
    if (!reference.hasBookId() || !library || !library->hasBook(reference.getBookId())) return std::nullopt;
    return reference;
}

}  // namespace app
