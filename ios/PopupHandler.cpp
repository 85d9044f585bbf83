/*
 * Supplies the state and helpers behind the link decisions: cutting the code out of an address,
 * reading its number, checking names and media addresses, and fetching display texts. Unreadable
 * numbers and failed reference look-ups end in empty or zero results instead of exceptions,
 * because the input comes from pages. The book selector's methods work through the shared
 * mCurrentBookGroup, which isNewGroup moves on and getBookGroupString then turns into text.
 */
#include "ios/PopupHandler.h"

#include "common/io/ContainedPath.h"

#include "common/lang/Log.h"
#include "common/parser/ConfigHandler.h"
#include "common/text/PercentEncoding.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"
#include "common/writer/PageEscapes.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Introduction.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace ios {

using common::String;
using common::StringUtils;

PopupHandler::PopupHandler(LibraryPtr library, WriterPtr writer, FactoryPtr factory, const String& collectionId)
    : mLibrary(std::move(library)),
      mWriter(std::move(writer)),
      mFactory(std::move(factory)),
      mCollectionId(collectionId.isNull() ? String(u"") : collectionId) {
    // The members are tested because the parameters have already been moved from. The factory is
    // not tested and may be null.
    if (!mLibrary) throw std::invalid_argument("PopupHandler: no library");
    if (!mWriter) throw std::invalid_argument("PopupHandler: no page writer");
}

void PopupHandler::replaceDisplayWriter(WriterPtr writer) {
    if (!writer) throw std::invalid_argument("PopupHandler::replaceDisplayWriter: no page writer");
    mWriter = std::move(writer);
}

// ----- Codes and numbers -----

String PopupHandler::getCode(const String& address) {
    // "page/F-3" gives "F-3". The address is still percent-encoded here, so a slash inside a
    // carried text must arrive as %2F, or the text would be cut at it.
    if (address.isNull()) return String(u"");
    const int slash = address.lastIndexOf(u'/');
    return slash < 0 ? address : address.substring(slash + 1);
}

std::optional<std::int32_t> PopupHandler::readIndex(std::u16string_view digits) {
    // from_chars wants bytes; anything beyond ASCII is no decimal digit anyway.
    std::string ascii;
    ascii.reserve(digits.size());
    for (char16_t c : digits) {
        if (c > 0x7F) return std::nullopt;
        ascii.push_back(static_cast<char>(c));
    }
    std::int32_t value = 0;
    const char* end = ascii.data() + ascii.size();
    auto [stop, error] = std::from_chars(ascii.data(), end, value);
    // Each test refuses a different input: no digits, "2147483648" as out of range, "12x" for the
    // unread rest, and "-5" for its sign.
    if (ascii.empty() || error != std::errc() || stop != end || value < 0) return std::nullopt;
    return value;
}

// "F-12" gives 12, "F--3" gives -3 and "F-x" gives 0, so a caller cannot tell a bad number from a
// real 0. Negating is free of overflow, as readIndex returns at most 2147483647.
std::int32_t PopupHandler::getIndex(const String& code) {
    if (code.isNull() || code.length() < 2) return 0;
    std::u16string_view rest = code.view().substr(2);
    if (!rest.empty() && rest.front() == u'-') {
        auto magnitude = readIndex(rest.substr(1));
        return magnitude ? -*magnitude : 0;
    }
    return readIndex(rest).value_or(0);
}

// The code must already be known to start with the prefix, since only the prefix's length is used.
// Decoding happens here, so callers must not decode the result again.
String PopupHandler::restAfter(const String& code, std::u16string_view prefix) {
    return common::PercentEncoding::decode(code.substring(static_cast<int>(prefix.size())));
}

bool PopupHandler::isPlainFileName(const String& name) { return common::ContainedPath::isPlainName(name); }

bool PopupHandler::isAllowedMediaAddress(const String& address) {
    if (address.isNull() || address.isEmpty()) return false;
    const String scheme = common::PageEscapes::getUrlScheme(address);
    // An address without a scheme skips this branch and has to pass as a relative asset name
    // instead.
    if (!scheme.isNull()) {
        // Blanks and control characters could hide or split the address.
        for (char16_t c : address) {
            if (c <= 0x20 || c == 0x7F) return false;
        }
        return scheme == String(u"https");
    }
    return DisplayWriterIOS::isContainedAssetName(address);
}

// ----- Small operations -----

std::shared_ptr<rizezivor::Annotations> PopupHandler::getAnnotations() {
    // A current chapter settles the answer even when its annotations are null; the introduction is
    // asked only when there is no chapter.
    if (const auto& chapter = mLibrary->getCurrentChapter()) return chapter->getAnnotations();
    const auto& book = mLibrary->getCurrentBook();
    if (!book) return nullptr;
    auto introduction = book->getIntroduction();
    return introduction ? introduction->getAnnotations() : nullptr;
}

void PopupHandler::initBookPopup() { mLibrary->updateBookColorDefs(); }

String PopupHandler::getFormattedReference(const rizezivor::Reference& reference) {
    try {
        auto collection = mLibrary->getBookCollectionFromId(mCollectionId);
        if (!collection) return String(u"");
        String text = mLibrary->getReferenceDisplayString(collection.get(), reference);
        return text.isNull() ? String(u"") : text;
    } catch (const std::exception& e) {
        // An unshowable reference costs only its text: the exception is logged and does not reach
        // the page's caller.
        KAV_LOG_WARNING(std::string("reference not shown: ") + e.what());
        return String(u"");
    }
}

String PopupHandler::getString(const String& stringId) {
    return common::StringManager::INSTANCE.getString(stringId);
}

// ----- Book groups -----

String PopupHandler::getBookGroupStringId(const String& group) {
    return rizezivor::Book::getBookGroupStringId(group);
}

// Null is stored as "", the same form isNewGroup gives a book without a group, so the two compare
// equal.
void PopupHandler::setCurrentBookGroup(const String& group) {
    mCurrentBookGroup = group.isNull() ? String(u"") : group;
}

// The call changes state: starting from "", books of groups A, A, B give true, false, true, and
// asking twice about one book gives false the second time. Books must therefore be asked about
// once each, in display order.
bool PopupHandler::isNewGroup(const rizezivor::Book& book, bool groupingOn) {
    if (!groupingOn) return false;
    const String group = book.getGroup().isNull() ? String(u"") : book.getGroup();
    if (group == mCurrentBookGroup) return false;
    mCurrentBookGroup = group;
    return true;
}

// The text comes from the current group and not from the book passed in, so isNewGroup has to run
// first. A group without an interface string is shown under its own name.
String PopupHandler::getBookGroupString(const rizezivor::Book& /*book*/, bool groupingOn) {
    if (!groupingOn || StringUtils::isBlank(mCurrentBookGroup)) return String(u"");
    String text = getString(mCurrentBookGroup);
    return StringUtils::isBlank(text) ? mCurrentBookGroup : text;
}

}  // namespace ios
