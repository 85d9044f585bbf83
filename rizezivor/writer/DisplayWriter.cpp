/*
 * Builds the HTML page of a chapter from its elements, from a body kept by an earlier run or from
 * a ready HTML document. The library and its configuration have to be set first, then the global
 * and collection features fill the members that the writing steps use. A ready document gets
 * styles, scripts and picture addresses added to it; otherwise the body is made before the head,
 * because the head depends on what the body holds. The same members serve one page after another,
 * so state that belongs to a page or an export type is reset before it is used again.
 */
#include "rizezivor/writer/DisplayWriter.h"

#include <stdexcept>

#include "common/config/font/Fonts.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/Features.h"
#include "common/media/Videos.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/writer/display/MatchReplacer.h"
#include "rizezivor/writer/display/PageText.h"

#include <algorithm>
#include <stdexcept>

namespace rizezivor {

using common::String;
using common::StringUtils;

const common::String DisplayWriter::COMPARE_VERSE_URL_PREFIX = u"compare-verse:///";

namespace {

const String QUOTATION_MARK = u"\"";
// Right-to-left text closes speech with the curly marks that open it in left-to-right text; the
// two angle marks are the same in both sets.
const String CLOSING_SPEECH_LTR = u"\u2019\u201D\u00BB\u203A";
const String CLOSING_SPEECH_RTL = u"\u2018\u201C\u00BB\u203A";

/// The phrase-end characters of a feature value: blanks removed, "\s" read as a blank,
/// character codes (\uXXXX, U+XXXX) turned into characters.
String prepareAudioPhraseEndChars(const String& value) {
    // The order of the steps matters. Written blanks go first, so that the ones made from \s stay:
    // the value . \s ? becomes .\s? and then a point, a blank and a question mark. Character codes
    // come last, so a blank given as U+0020 stays too.
    String result(u"");
    for (char16_t c : value.view()) {
        if (c != u' ' && c != u'\t') result += c;
    }
    result = result.replace(u"\\s", u" ");
    return StringUtils::convertCharCodesToString(result);
}

} // namespace

DisplayWriter::DisplayWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : TextWriter(library, exportType), mLibrary(library) {
    // The field defaults are the member initialisers; the texts are set here.
    mStylesheetFilename = u"stylesheet.css";
    mNavNextBook = u"";
    mNavNextChapter = u"";
    mNavPrevBook = u"";
    mNavPrevChapter = u"";
    mClosingParenthesisChars = u")]";
    // Not dispatched while the object is being built: a subclass's setLibrary runs only
    // when it is called again after construction.
    DisplayWriter::setLibrary(std::move(library));
    // Reads through mConfig, so it has to follow setLibrary.
    readGlobalFeatures();
    mWordMedialPunctuation = u".-'\u2019";
    mNumberMedialPunctuation = u".,:-;";
    updateClosingCharacters(nullptr);
}

DisplayWriter::~DisplayWriter() = default;

// The library must not be null, as it is dereferenced at once. mConfig is a plain pointer to its
// configuration; holding mLibrary is what keeps that pointer good, so the two have to be changed
// together.
void DisplayWriter::setLibrary(std::shared_ptr<AppLibrary> library) {
    mLibrary = std::move(library);
    mConfig = &mLibrary->getConfig();
    resetRizezivorReferencePatterns();
}

// The flag belongs to one page. Clearing it here keeps a page without such blocks from taking over
// the flag of the page before.
void DisplayWriter::startHtml() {
    mPageHasCollapsibleBlocks = false;
    TextWriter::startHtml();
}

void DisplayWriter::readGlobalFeatures() {
    mShowChapterNumbers = hasFeature(u"show-chapter-numbers");
    mShowIllustrations = hasFeature(u"show-illustrations");
    mZoomIllustrations = hasFeature(u"zoom-illustrations");
    mShowRedLetters = hasFeature(u"wj-enabled") && hasFeature(u"show-red-letters");
    mShowGlossaryWords = hasFeature(u"show-glossary-words");
    mReplaceZeroWidthSpaces = !mConfig->getFonts().getFontHandling().isAndroidWebViewUsed();
}

// Without a collection the separators, callers and switches keep the values of the last one read,
// and the verse number setting is not read either, even if a book is given. What still happens is
// that the patterns are reset and the closing marks are set for left-to-right text.
void DisplayWriter::readBookCollectionFeatures(const BookCollectionPtr& collection, const BookPtr& book) {
    resetRizezivorReferencePatterns();
    if (collection) {
        const common::Features& features = collection->getFeatures();
        mShowRizezivorLinks = features.hasFeature(u"show-scripture-refs");
        setSepChapterVerse(features.getValueOrDefault(u"ref-chapter-verse-separator", u":"));
        setVerseRangeSep(features.getValueOrDefault(u"ref-verse-range-separator", u"-"));
        mChapterRangeSep = features.getValueOrDefault(u"ref-chapter-range-separator", u"\u2014");
        mSepVerseList = features.getValueOrDefault(u"ref-verse-list-separator", u",");
        mRefExtraMaterial = features.getValueOrDefault(u"ref-extra-material", u"");

        mShowFootnotes = features.hasFeature(u"show-footnotes");
        mFootnoteCallerType = collection->getFootnoteCallerType();
        mFootnoteCallerSymbol = features.getValueOrDefault(u"footnote-caller-symbol", CallerType::DEFAULT.getText());
        mFootnoteCallerSequence = getCustomCallerSequence(mFootnoteCallerSymbol);

        mShowCrossRefs = features.hasFeature(u"show-cross-refs");
        mCrossRefCallerType = collection->getCrossRefCallerType();
        mCrossRefCallerSymbol = features.getValueOrDefault(u"crossref-caller-symbol", CallerType::DEFAULT.getText());
        mCrossRefCallerSequence = getCustomCallerSequence(mCrossRefCallerSymbol);

        mStudyBibleExplTextBox = features.hasFeature(u"study-bible-explanatory-text-box");
        mStudyBibleExplTextCollapse = features.hasFeature(u"study-bible-explanatory-text-collapsible");

        // Sorting comes before escaping, because the added backslashes would count in the lengths:
        // a.b has 3 characters but 4 once escaped.
        if (StringUtils::isNotBlank(mRefExtraMaterial)) {
            sortExtraMaterialMatchesByLength();
            escapeExtraMaterialSpecialCharactersForRegEx();
        }
        mShowVerseNumbers = isShowVerseNumbers(book);
    }
    updateClosingCharacters(collection);
}

void DisplayWriter::initAudioPhraseEndChars(const BookCollectionPtr& collection, const BookPtr& book) {
    mPhraseEndChars = prepareAudioPhraseEndChars(mLibrary->getFeatureValue(collection, book, u"audio-phrase-end-chars"));
}

void DisplayWriter::updateClosingCharacters(const BookCollectionPtr& collection) {
    const String& closing = (collection && collection->isTextDirectionRTL()) ? CLOSING_SPEECH_RTL : CLOSING_SPEECH_LTR;
    mClosingSpeechChars = closing + QUOTATION_MARK;
    // The plain quotation mark is left out here: after a space it may just as well open speech.
    mClosingSpeechCharsAfterSpace = closing;
    mClosingParenthesisChars = u")]";
}

// Puts longer pieces first. Alternatives in a regular expression are tried from left to right, so
// with a|ab the shorter one would be taken before the longer is tried; a|abc|ab is turned into
// abc|ab|a. Pieces of equal length keep their order.
void DisplayWriter::sortExtraMaterialMatchesByLength() {
    common::StringList pieces = StringUtils::split(mRefExtraMaterial, u'|');
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const String& a, const String& b) { return a.length() > b.length(); });
    String joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) joined += u'|';
        joined += pieces[i];
    }
    mRefExtraMaterial = joined;
}

void DisplayWriter::escapeExtraMaterialSpecialCharactersForRegEx() {
    // The backslash goes first, so that the backslashes added for the others stay single.
    static const char16_t* const SPECIALS[] = {u"\\", u"+", u".", u"?", u"*", u"^", u"$", u"(", u")", u"[", u"]"};
    // The text a.b|(c) becomes a\.b|\(c\). The bar is not in the list, so it goes on separating
    // the alternatives. Running this twice on one text would escape the added backslashes again;
    // readBookCollectionFeatures reads the text anew before each run.
    for (const char16_t* special : SPECIALS) {
        mRefExtraMaterial = mRefExtraMaterial.replace(special, (String(u"\\") + special).view());
    }
}

// Plan notes and single-chapter books give false whatever is configured. For other books their own
// setting goes first, with the writer's value as the fallback.
bool DisplayWriter::isShowChapterNumbers(const BookPtr& book) {
    bool show = mShowChapterNumbers;
    if (book) {
        if (book->isPlanNotesBook() || book->hasSingleChapter()) return false;
        show = StringUtils::getBooleanFromString(book->getFeatures().getValue(u"show-chapter-numbers"), show);
    }
    return show;
}

bool DisplayWriter::isShowVerseNumbers(const BookPtr& book) {
    bool show = hasFeature(u"show-verse-numbers");
    if (book) show = StringUtils::getBooleanFromString(book->getFeatures().getValue(u"show-verse-numbers"), show);
    return show;
}

// A value in the book that is not blank settles the matter: what fromString makes of it is
// returned as it is, without falling back to the configuration.
std::optional<ChapterNumberPosition> DisplayWriter::getChapterNumberPosition(const BookPtr& book) {
    if (book) {
        String value = book->getFeatures().getValue(u"chapter-number-format");
        if (StringUtils::isNotBlank(value)) return ChapterNumberPosition::fromString(value);
    }
    return mConfig->getChapterNumberPosition();
}

// An empty Regex marks a pattern that is not compiled; framePattern tests its own patterns for
// this with isValid.
void DisplayWriter::resetRizezivorReferencePatterns() {
    mReferencePattern = common::Regex();
    mVerseListPattern = common::Regex();
    mChapterListPattern = common::Regex();
}

// The nearest setting wins: the book's styles, the collection's styles, then the collection's
// writing system. With none of them the text is empty, not null.
String DisplayWriter::getDocumentLanguageCode(const BookCollectionPtr& collection, const BookPtr& book) {
    if (book && book->getStylesInfo().hasLanguageCode()) return book->getStylesInfo().getLanguageCode();
    if (collection) {
        if (collection->getStylesInfo().hasLanguageCode()) return collection->getStylesInfo().getLanguageCode();
        if (collection->hasWritingSystem() && collection->getWritingSystem().hasLanguageTag()) {
            return collection->getWritingSystem().getCode();
        }
    }
    return String(u"");
}

// ----- Chapter page -----

String DisplayWriter::getHtmlForChapter(const BookCollectionPtr& collection, const BookPtr& book,
                                        const ChapterPtr& chapter) {
    mCurrentBookCollection = collection;
    mCurrentBook = book;
    setHtmlLanguageCode(getDocumentLanguageCode(collection, book));
    mIsRizezivorText = chapter && chapter->getElements() && chapter->getElements()->hasVerses();
    if (chapter && chapter->hasContentHtml()) {
        // No element writer runs for a ready document: it places no videos of its own.
        mVideosToPlace = nullptr;
        return prepareHtmlContent(collection, book, chapter, chapter->getContentHtml());
    }
    // The glossary is parsed when a page of its book is asked for and it is still empty, so later
    // pages find it filled.
    if (book && book->isGlossary() && collection && collection->getGlossary().isEmpty()) {
        parseGlossary(collection, book);
    }
    startHtml();
    if (chapter) {
        String body;
        // Only an APP body is kept, and only APP pages reuse it: the other export types
        // write their own body markup (toolbars, asides, link targets).
        if (isApp() && chapter->hasBodyHtml()) {
            body = chapter->getBodyHtml();
            // The body writing does not run, so the head learns this chapter's videos here
            // instead of reading what an earlier page left.
            mVideosToPlace = getVideosToPlaceInChapter(collection, book, chapter);
        } else {
            // The body is written before the head, since writing it finds out what the head needs,
            // the videos to place among them. Clearing the member first keeps out those of an
            // earlier page.
            mVideosToPlace = nullptr;
            body = getBodyHtmlForChapter(collection, book, chapter);
            if (isApp()) chapter->setBodyHtml(body);
        }
        writeHead(collection, book, chapter);
        addLine(body);
    }
    endHtml();
    return getHtml();
}

// Takes the book's styles unless they are set to use the defaults, then the collection's. The
// configuration's body style is asked just when neither applies, and a missing or blank direction
// there gives ltr.
String DisplayWriter::getBodyDirection(const BookCollectionPtr& collection, const BookPtr& book) {
    const StylesInfo* settings = nullptr;
    if (book && !book->getStylesInfo().isUseDefaults()) settings = &book->getStylesInfo();
    if (settings == nullptr && collection) settings = &collection->getStylesInfo();
    // The same direction that the page CSS writes into the body rule.
    if (settings != nullptr) return settings->isTextDirectionRTL() ? String(u"rtl") : String(u"ltr");
    auto bodyStyle = mConfig->getStyles().getStyle(u"body");
    String direction = bodyStyle ? bodyStyle->getPropertyValue(u"direction") : String();
    return StringUtils::isBlank(direction) ? String(u"ltr") : direction.trim().toLowerCase();
}

String DisplayWriter::getBodyHtmlForChapter(const BookCollectionPtr& collection, const BookPtr& book,
                                            const ChapterPtr& chapter) {
    if (!book || !chapter) {
        throw std::invalid_argument("DisplayWriter::getBodyHtmlForChapter: a book and a chapter are needed");
    }
    const String& nl = common::BaseWriter::NEWLINE;
    initAudioPhraseEndChars(collection, book);
    // The steps below collect links into the chapter, so those of an earlier writing have to go
    // first or they would pile up.
    chapter->getLinks().clear();

    String sb(u"");
    sb += u"<body class=\"";
    sb += PageText::escapeAttribute(getBodyStyle(book));
    sb += u"\" dir=\"";
    sb += PageText::escapeAttribute(getBodyDirection(collection, book));
    sb += u"\"";
    sb += getLangAttribute(collection, book);
    sb += u">";
    sb += nl;
    sb += nl;
    const bool html = mExportType == common::ExportType::HTML;
    if (html) {
        writeTopToolbar(sb, book, chapter);
        sb += u"<div id=\"content\">";
        sb += nl;
    }
    if ((html || isEpub()) && book->isStoryBook() && chapter->hasImage()) {
        sb += u"<img src=\"";
        sb += PageText::escapeAttribute(getFullImageFilename(chapter->getImageFilename(), collection, book));
        sb += u"\" />";
        sb += nl;
    }
    clearLinks(&chapter->getLinks());
    // Book titles stand above chapter 1 and above a chapter with a lower number.
    if (chapter->getChapterNumber() <= 1) {
        DisplayWriterInfo info(collection, book, nullptr);
        writeBookTitles(collection, book, sb, chapter->getLinks(), info);
    }
    if (chapter->isIntroduction()) {
        writeIntroduction(collection, book, sb);
    } else {
        writeChapter(collection, book, chapter, sb);
    }
    if (isEpub()) writeFootnotesForEpub(collection, chapter, sb);
    writeFooter(collection, book, sb);
    sb += nl;
    if (html) {
        // Ends the content div opened above under the same condition; the bottom toolbar lies
        // outside it.
        sb += u"</div>";
        sb += nl;
        writeBottomToolbar(sb, book, chapter);
    }
    if (isIncludeClickTextListeners()) {
        startJavaScript(sb);
        writeJavaScriptToAddClickTextListeners(sb);
        endJavaScript(sb);
    }
    writeEndJavaScript(sb);
    sb += u"</body>";
    return sb;
}

// Wraps a body that is already written into a page. The end scripts go in before its closing tag,
// so the body needs that tag and must not hold the scripts already, as the text of
// getBodyHtmlForChapter does.
String DisplayWriter::getHtmlForBody(const String& body, const BookCollectionPtr& collection, const BookPtr& book,
                                     const ChapterPtr& chapter) {
    // The body was written just before: its collapsible blocks still need their script,
    // which starting the page would forget.
    const bool collapsible = mPageHasCollapsibleBlocks;
    startHtml();
    mPageHasCollapsibleBlocks = collapsible;
    writeHead(collection, book, chapter);
    String endScripts(u"");
    writeEndJavaScript(endScripts);
    addLine(body.replace(u"</body>", (endScripts + u"</body>").view()));
    endHtml();
    return getHtml();
}

String DisplayWriter::prepareHtmlContent(const BookCollectionPtr& collection, const BookPtr& book,
                                         const ChapterPtr& chapter, const String& document) {
    const String& nl = common::BaseWriter::NEWLINE;
    // Picture addresses are rewritten before anything is inserted, so that the picture added
    // below, which already has its full address, is not rewritten a second time.
    String html = insertCssIntoHtml(replaceImagePaths(collection, book, document), book);
    String head(u"");
    if (isIncludeStylesInHead()) {
        head += u"<style>";
        head += nl;
        writeCssElements(head, collection, book);
        head += u"</style>";
        head += nl;
    } else {
        head += u"<link rel=\"stylesheet\" href=\"";
        head += PageText::escapeAttribute(getStylesheetHref());
        head += u"\" type=\"text/css\" />";
        head += nl;
    }
    const bool exportHtml = mExportType == common::ExportType::HTML;
    if (exportHtml) writeJavaScriptDependenciesForExportToHtml(head);
    // An illustrated book's page runs nothing under its own policy: the page scripts stay out.
    const bool storyPage = book && book->isPetalBook();
    if (!storyPage) writeJavaScript(head, collection, book, chapter);
    // The text in head holds just the additions. It closes with the end tag itself, because the
    // replacement takes away the document's own first one; the additions so land at the end of the
    // document's head.
    head += u"</head>";
    html = replaceFirstLiterally(html, u"</head>", head);
    if (!storyPage) html = insertJsIntoHtml(html, book);
    if ((exportHtml || isEpub()) && book && book->isStoryBook() && chapter && chapter->hasImage()) {
        String picture = u"<div align=\"center\"><img src=\"" +
                         PageText::escapeAttribute(getFullImageFilename(chapter->getImageFilename(), collection, book)) +
                         u"\" /></div>";
        html = insertTopImageIntoHtml(html, picture);
    }
    if (exportHtml) html = insertNavigationToolbarIntoHtml(html, book, chapter);
    return html;
}

// Compiles field at its first use and keeps it for later calls. A changed export type drops both
// patterns, not just the one asked for, since they share mFramePatternType. A further pattern used
// through this method has to join that reset, or it would keep the form made for the old type.
const common::Regex& DisplayWriter::framePattern(common::Regex& field, const char16_t* expression) {
    if (!(mFramePatternType == mExportType)) {
        // The word classes follow the export type: recompile everything for the new one.
        mImageSrcPattern = mCssDirectionPattern = common::Regex();
        mFramePatternType = mExportType;
    }
    if (!field.isValid()) field = createPattern(expression);
    return field;
}

// Points the src of pictures at their full address. For src='pics/a.JPG' the folder is dropped,
// a.JPG goes to getFullImageFilename, and the result is written with a lower-case src and double
// quotation marks, even where the document had SRC or single ones.
String DisplayWriter::replaceImagePaths(const BookCollectionPtr& collection, const BookPtr& book, const String& text) {
    const common::Regex& pattern = framePattern(mImageSrcPattern, u"(?:src|SRC)=[\"'](.*?)[\"']");
    return replaceMatchesLiterally(pattern, text, [&](common::Matcher& m) -> String {
        String value = m.group(1);
        String ext = StringUtils::getFilenameExt(value).toLowerCase();
        // Other kinds of file, such as the src of a script, get null in place of a new text. The
        // extension was put in lower case above, so JPG counts as jpg.
        if (!(ext == u"png" || ext == u"jpg" || ext == u"jpeg" || ext == u"gif")) return String();
        String full = getFullImageFilename(StringUtils::filenameWithoutPath(value), collection, book);
        return u"src=\"" + PageText::escapeAttribute(full) + u"\"";
    });
}

} // namespace rizezivor
