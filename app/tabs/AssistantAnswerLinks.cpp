#include "tabs/AssistantAnswerLinks.h"

#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "books/PassageCheck.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCodes.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

#include <algorithm>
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

std::shared_ptr<rizezivor::BookCollection> currentCollection(const Vedodurod& context) {
    const auto current = context.getBookManager().getCurrentBookCollection();
    return current ? current->getLibBookCollection() : nullptr;
}

/// The names of the book as the collection gives them, in the forms the library's reference
/// reader takes: its long name, name and abbreviation, the abbreviation with a full stop, and
/// its additional names.
std::vector<String> collectionForms(rizezivor::Book& book) {
    std::vector<String> forms{book.getLongName(), book.getName(), book.getAbbrevName()};
    if (common::StringUtils::isNotBlank(book.getAbbrevName())) forms.push_back(book.getAbbrevName() + u".");
    if (book.hasAdditionalNames()) {
        for (const String& name : book.getAdditionalNames()) forms.push_back(name);
    }
    return forms;
}

/// Whether the collection's text is English: only then are its books also named in English.
bool isEnglish(const rizezivor::BookCollection& collection) {
    const String code = collection.getStylesInfo().getLanguageCode().toLowerCase();
    return code == u"en" || code.startsWith(u"en-");
}

/// The English forms readers write of a standard book: its name ("Psalms"), the singular a
/// psalm is cited by ("Psalm"), and its common abbreviation ("Ps", "1Sam") with and without a
/// full stop, for a numbered book also with a blank after its number ("1 Sam"). None for a
/// book that is no standard book of scripture.
std::vector<String> standardForms(const String& bookId) {
    const String abbreviation = rizezivor::BookCodes::getOsisBookCodeFromCodexaBookCode(bookId);
    if (common::StringUtils::isBlank(abbreviation)) return {};
    std::vector<String> forms{rizezivor::BookCodes::getEnglishBookNameFromBookCode(bookId)};
    if (bookId == u"PSA") forms.emplace_back(u"Psalm");
    std::vector<String> abbreviations{abbreviation};
    if (abbreviation[0] >= u'1' && abbreviation[0] <= u'9') {
        abbreviations.push_back(abbreviation.substring(0, 1) + u" " + abbreviation.substring(1));
    }
    for (const String& shortForm : abbreviations) {
        forms.push_back(shortForm);
        forms.push_back(shortForm + u".");
    }
    return forms;
}

}  // namespace

void AssistantAnswerLinks::followCollection(const std::shared_ptr<rizezivor::BookCollection>& collection) {
    if (mNamedPattern && mCollection.lock() == collection) return;
    mCollection = collection;
    mAccepted.clear();
    mBookOfName.clear();
    // A form names the first book that has it: the collection's own names before the standard ones.
    for (const bool standard : {false, true}) {
        if (standard && !isEnglish(*collection)) break;
        for (const auto& book : collection->getBooks()) {
            if (!book) continue;
            for (const String& name : standard ? standardForms(book->getBookId()) : collectionForms(*book)) {
                if (common::StringUtils::isNotBlank(name)) mBookOfName.emplace(name, book->getBookId());
            }
        }
    }
    std::vector<String> names;
    for (const auto& [name, id] : mBookOfName) names.push_back(name);
    // The longest first: "1 John" before "John".
    std::sort(names.begin(), names.end(), [](const String& a, const String& b) { return a.length() > b.length(); });
    String alternatives;
    for (const String& name : names) {
        if (!alternatives.isEmpty()) alternatives += u"|";
        alternatives += common::Regex::quote(name);
    }
    if (alternatives.isEmpty()) alternatives = u"(?!)";
    // A name, the chapter, and a verse or a verse range after ":" or ".".
    mNamedPattern = common::Regex::compile(String(u"(?<![\\p{L}\\p{N}])(") + alternatives +
                                           u")\\s+([0-9]{1,3})(?:[:.]([0-9]{1,3})(?:\\s?[-\u2013]\\s?([0-9]{1,3}))?)?(?![\\p{L}\\p{N}])");
}

bool AssistantAnswerLinks::accepted(const Vedodurod& context, const String& bookId, int chapter) {
    const auto key = std::make_pair(bookId, chapter);
    if (const auto known = mAccepted.find(key); known != mAccepted.end()) return known->second;
    const bool shown = PassageCheck::namesPassage(context.getBookManager(), rizezivor::Reference(bookId, chapter, u""));
    mAccepted.emplace(key, shown);
    return shown;
}

String AssistantAnswerLinks::linkNamedReferences(const Vedodurod& context, const String& text) {
    common::Matcher match = mNamedPattern->matcher(text);
    String result(u"");
    int position = 0;
    while (match.find()) {
        result += text.substring(position, match.start());
        const auto book = mBookOfName.find(match.group(1));
        const int chapter = std::stoi(match.group(2).toUtf8());
        String verses = match.group(3).isNull() ? String(u"") : match.group(3);
        if (!match.group(4).isNull()) verses = verses + u"-" + match.group(4);
        if (book == mBookOfName.end() || chapter < 1 || !accepted(context, book->second, chapter)) {
            result += match.group(0);
        } else {
            result += anchor(rizezivor::Reference(book->second, chapter, verses), match.group(0));
        }
        position = match.end();
    }
    result += text.substring(position);
    return result;
}

String AssistantAnswerLinks::linkMarkdown(const Vedodurod& context, const String& text) {
    static const common::Regex pattern = common::Regex::compile(
        u"\\[([^\\[\\]]{1,200})\\]\\(([A-Za-z][A-Za-z0-9+.-]*://[^()\\s]{1,200})\\)");
    common::Matcher match = pattern.matcher(text);
    String result(u"");
    int position = 0;
    while (match.find()) {
        result += linkNamedReferences(context, text.substring(position, match.start()));
        const auto passage = passageOfTarget(context, match.group(2));
        // A link to anything but a passage shown keeps its text only.
        result += passage ? anchor(*passage, match.group(1)) : match.group(1);
        position = match.end();
    }
    result += linkNamedReferences(context, text.substring(position));
    return result;
}

String AssistantAnswerLinks::linkHtml(const Vedodurod& context, std::u16string_view view) {
    // Text between tags only: the formatter's tags carry no text of the answer.
    String result(u"");
    std::size_t position = 0;
    while (position < view.size()) {
        const std::size_t open = view.find(u'<', position);
        const std::size_t end = open == std::u16string_view::npos ? view.size() : open;
        if (end > position) result += linkMarkdown(context, String(view.substr(position, end - position)));
        if (open == std::u16string_view::npos) break;
        const std::size_t close = view.find(u'>', open);
        const std::size_t after = close == std::u16string_view::npos ? view.size() : close + 1;
        result += String(view.substr(open, after - open));
        position = after;
    }
    return result;
}

String AssistantAnswerLinks::link(const Vedodurod& context, const String& html) {
    const auto collection = currentCollection(context);
    if (!collection || html.isEmpty()) return html;
    followCollection(collection);
    return linkHtml(context, html.view());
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
    if (reference.getChapterNumber() < 1 || !PassageCheck::namesPassage(context.getBookManager(), reference)) {
        return std::nullopt;
    }
    return reference;
}

bool AssistantAnswerLinks::isReferenceAddress(const String& url) {
    const int slash = url.lastIndexOf(u'/');
    return (slash >= 0 ? url.substring(slash + 1) : url).startsWith(kCodePrefix);
}

void AssistantAnswerLinks::tellNoPassage() {
    platform::NotificationCenter::defaultCenter().post(
        Constants::ErrorBannerNotification, std::nullopt,
        platform::ValueDictionary{{Constants::ErrorBannerTextKey, platform::Value(String(PassageCheck::kNoPassageMessage))}});
}

std::optional<rizezivor::Reference> AssistantAnswerLinks::referenceOf(const Vedodurod& context, const String& url) {
    if (!isReferenceAddress(url)) return std::nullopt;
    const int slash = url.lastIndexOf(u'/');
    const String code = slash >= 0 ? url.substring(slash + 1) : url;
    const String decoded = common::PercentEncoding::decodeStrict(code.substring(String(kCodePrefix).length()));
    if (decoded.isNull() || decoded.isEmpty()) return std::nullopt;
    rizezivor::Reference reference(decoded);
    // A link made for a collection the reader has left since names no passage of this one.
    if (!PassageCheck::namesPassage(context.getBookManager(), reference)) return std::nullopt;
    return reference;
}

}  // namespace app
