// What every quiz page shares: the frame, the head, quiz text, numerals, timer texts and
// illustrations.
#include "rizezivor/writer/QuizDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/quiz/Quiz.h"
#include "rizezivor/writer/ControlPictures.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

// The library pointer is used twice. The base class is initialised before the members, so it gets
// its copy while the parameter still holds the library, and only then is the parameter moved into
// mLibrary.
QuizDisplayWriter::QuizDisplayWriter(std::shared_ptr<AppLibrary> library, std::shared_ptr<BookCollection> collection,
                                     std::shared_ptr<Book> book)
    : TextWriter(library, common::ExportType::APP),
      mLibrary(std::move(library)),
      mBookCollection(std::move(collection)),
      mBook(std::move(book)) {}

QuizDisplayWriter::~QuizDisplayWriter() = default;

// The quiz belongs to the book and is returned by reference, so mBook must be set before any page
// that asks for it is written.
Quiz& QuizDisplayWriter::quiz() const { return mBook->getQuiz(); }

String QuizDisplayWriter::getHtmlForIntroPage() { return getHtmlForQuizIntroPage(); }

// ---- Frame and head ----

void QuizDisplayWriter::startPage(const String& title, const String& bodyClass) {
    startHtml();
    writeHead(title);
    startBody(bodyClass);
}

void QuizDisplayWriter::endPage() {
    endBody();
    endHtml();
}

void QuizDisplayWriter::writeHead(const String& title) {
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    // The title is written as given, so a caller that passes publication text has to escape it
    // first.
    addLine(String(u"<title>") + title + u"</title>");
    writeStyles();
    writeJavaScript();
    endHead();
    addLine(String(u""));
}

// ---- Text ----

String QuizDisplayWriter::pageString(const String& id) {
    // Only escaping happens here: "~" and the spaces beside punctuation stay as they are, unlike
    // in formatText.
    String text = getString(id);
    return text.isNull() ? String(u"") : HtmlUtils::escapeHtml(text);
}

String QuizDisplayWriter::formatText(const String& text) const {
    if (text.isNull()) return String(u"");
    // Entities the author wrote keep their meaning; markup and script become text.
    String result = HtmlUtils::escapePlainTextForHtml(text);
    const String nbsp = mNbsp;
    auto replaceAll = [&result](std::u16string_view from, const String& to) {
        if (result.contains(from)) result = result.replace(from, to.view());
    };
    // These run after escaping, so the inserted text is not escaped itself. Writing N for it, "«
    // Oui » ?" becomes "«NOuiN»N?". Only the one space touching the mark changes: of two spaces
    // before "?", the first stays ordinary.
    replaceAll(u"~", nbsp);
    replaceAll(u"\u00A0", nbsp);
    replaceAll(u"\u00AB ", String(u"\u00AB") + nbsp);
    replaceAll(u" \u00BB", nbsp + u"\u00BB");
    replaceAll(u" ?", nbsp + u"?");
    replaceAll(u" !", nbsp + u"!");
    return result;
}

String QuizDisplayWriter::numerals(std::int64_t number) const {
    // Conversion comes before escaping, so it is given bare decimal digits.
    return HtmlUtils::escapeHtml(mBookCollection->convertNumerals(mBook.get(), String::number(number)));
}

// ---- Timer ----

String QuizDisplayWriter::getQuizTimingStateClass(double seconds) {
    // The tighter limit is tested first, since any value within it also meets the second. Thus 1.0
    // and negative values give "urgent", 2.5 gives "warning" and 3.01 gives nothing.
    if (seconds <= 1.0) return String(u"urgent");
    if (seconds <= 3.0) return String(u"warning");
    return String(u"");
}

String QuizDisplayWriter::getQuizTimingActiveClass(double seconds) {
    // The leading space lets the result be appended straight to another class name.
    return seconds <= 1.0 ? String(u" active") : String(u"");
}

String QuizDisplayWriter::formatQuizTimingSeconds(std::int64_t seconds) const {
    // Even the largest 64-bit value needs just 19 digits, the point, two decimals and the end
    // mark, so 32 characters suffice. An input of 5 gives "5.00" and -5 gives "0.00" before the
    // numerals are converted.
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.2f", static_cast<double>(std::max<std::int64_t>(0, seconds)));
    return HtmlUtils::escapeHtml(mBookCollection->convertNumerals(mBook.get(), String::fromAscii(digits)));
}

String QuizDisplayWriter::getQuizTimingDigitsJavaScriptArray() const {
    String array(u"[");
    // The array index equals the digit's value, so the order must stay 0 to 9.
    for (int digit = 0; digit <= 9; ++digit) {
        if (digit > 0) array += u",";
        // Escaped for a script literal that stands inside the page's script element.
        array += u"'";
        array += common::PageEscapes::escapeJsString(mBookCollection->convertNumerals(mBook.get(), String::number(digit)));
        array += u"'";
    }
    array += u"]";
    return array;
}

// ---- Images ----

String QuizDisplayWriter::getNextArrowImage(bool rightToLeft) const {
    // The arrow points the way the text reads: left for right-to-left.
    const String name(rightToLeft ? u"arrow_left_48_black.png" : u"arrow_right_48_black.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

String QuizDisplayWriter::getBackspaceImage() const {
    const String name(u"ic_backspace_black_24.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

String QuizDisplayWriter::getUnlockImage() const {
    const String name(u"ic_lock_open_black_24.png");
    return ControlPictures::address(name, addBaseUrl(name));
}

void QuizDisplayWriter::updateAvailableIllustrations(BookCollection* collection, Book* book) {
    // This replaces the whole earlier list. Until it or setIllustrationFilenames has run,
    // getIllustrationFilename finds nothing.
    mIllustrationFilenames = mLibrary->getAllIllustrationFilenames(collection, book);
}

String QuizDisplayWriter::getIllustrationFilename(const String& filename) const {
    if (!mIllustrationFilenames || StringUtils::isBlank(filename)) return String();
    const String prefixed = AppLibrary::getImageFilenamePrefix(mBookCollection.get(), mBook.get()) + filename;
    for (const String& available : *mIllustrationFilenames) {
        // Only a bare name of the assets' illustrations folder becomes an address.
        if (available.contains(u'/') || available.contains(u'\\') || available.startsWith(u"..")) continue;
        // The first match in list order wins, whichever form it has. With a prefix "b1-",
        // "cat.png" matches both "B1-Cat.png" and "CAT.png". The address is built from the listed
        // spelling, not the requested one.
        if (available.equalsIgnoreCase(prefixed) || available.equalsIgnoreCase(filename)) {
            return addBaseUrl(getIllustrationFullPathAndFilename(available));
        }
    }
    return String();
}

String QuizDisplayWriter::imageSourceAttribute(const String& filename) const {
    const String path = getIllustrationFilename(filename);
    // Without an address the whole attribute is left out, instead of being written with an empty
    // value.
    if (StringUtils::isBlank(path)) return String(u"");
    return String(u" src=\"") + HtmlUtils::escapeHtml(path) + u"\"";
}

} // namespace rizezivor
