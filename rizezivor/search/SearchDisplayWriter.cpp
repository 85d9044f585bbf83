/*
 * Builds two HTML pages for the search, the entry form and the list of results, as text that the
 * inherited writer gathers piece by piece. Each page method opens the document, writes the styles
 * into the head, fills the body and returns the gathered HTML, so its start and end calls must
 * keep their order. What the user does leaves a page as a link code: "S-" with the encoded phrase,
 * "C-" with the name of a check box, or "R-" with the position of a result. Library, configuration
 * and colour theme are read while a page is built, so a change in them shows only in a page built
 * afterwards.
 */
#include "rizezivor/search/SearchDisplayWriter.h"

#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/features/CommonFeatureName.h"
#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/search/RizezivorSearcher.h"
#include "rizezivor/search/SearchResult.h"
#include "rizezivor/search/SearchResults.h"
#include "rizezivor/writer/ControlPictures.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// Each name serves twice: in the "div." rules of the results page and, through getClassName, as
// the class of a row's block. Both uses must go on sharing the constant, or the rows lose their
// styling.
const String kResultReferenceStyle(u"search-result-reference");
const String kResultContextStyle(u"search-result-context");

bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

} // namespace

// The base is initialised before mLibrary, so it receives the pointer while the parameter still
// holds it; only then is the parameter moved from.
SearchDisplayWriter::SearchDisplayWriter(std::shared_ptr<AppLibrary> library)
    : TextWriter(library, common::ExportType::APP), mLibrary(std::move(library)) {}

SearchDisplayWriter::~SearchDisplayWriter() = default;

// Dereferences the library directly, so the writer must be made with a non-null one.
Config& SearchDisplayWriter::getConfig() const { return mLibrary->getConfig(); }

bool SearchDisplayWriter::isAppLayoutDirectionRtl() {
    // Without a stored value the default 0 applies, and the layout counts as left to right.
    return getConfig().getRuntimeValues().getInteger(u"layout-direction", 0) == 1;
}

// Changes the unit and leaves the number as it is: "font-size: 16sp;" becomes "font-size: 16px;".
// "1.5sp" and "2.sp" are converted too, while "3spx" and "a.sp" stay as they are.
String SearchDisplayWriter::spToPx(const String& text) {
    // Only a number directly followed by "sp" and no further letter is a size in sp.
    const std::u16string_view view = text.view();
    String result(u"");
    // "sp" and "px" are equally long, so the result has exactly the size of the input.
    result.reserve(view.size());
    for (std::size_t i = 0; i < view.size(); ++i) {
        // The tests on i come first in each condition because they guard the reads of the one or
        // two units before and after it.
        const bool unit = i > 0 && view[i] == u's' && i + 1 < view.size() && view[i + 1] == u'p' &&
                          (isAsciiDigit(view[i - 1]) || (view[i - 1] == u'.' && i > 1 && isAsciiDigit(view[i - 2]))) &&
                          (i + 2 >= view.size() || !isAsciiLetter(view[i + 2]));
        if (unit) {
            result.append(u"px");
            // Steps over the "p" that belongs to the unit; without this, "16sp" would come out as
            // "16pxp".
            ++i;
        } else {
            result.append(view[i]);
        }
    }
    return result;
}

// The whole context is escaped first, and then just the escaped forms of the two hit marks are
// turned back into markup. In the other order the marks would be escaped along with the text and
// would show as characters. A null context gives an empty text.
String SearchDisplayWriter::escapeContext(const String& context) {
    // Made on the first call and kept. As locals they are built after the searcher's constants,
    // which are defined in another source file, whereas constants at namespace scope could be
    // initialised before them.
    static const String kEscapedStart = common::HtmlUtils::escapeHtml(RizezivorSearcher::RESULT_START);
    static const String kEscapedEnd = common::HtmlUtils::escapeHtml(RizezivorSearcher::RESULT_END);
    return common::HtmlUtils::escapeHtml(StringUtils::nullToEmpty(context))
        .replace(kEscapedStart.view(), RizezivorSearcher::RESULT_START.view())
        .replace(kEscapedEnd.view(), RizezivorSearcher::RESULT_END.view());
}

// Returns bare declarations for use inside a rule's braces, hence the single-line form. Callers
// put them after their built-in declarations, so that a configured property wins over a built-in
// one of the same name. A style that does not exist adds nothing, and the built-in ones stand
// alone.
String SearchDisplayWriter::styleDeclarations(const String& styleName, BookCollection& collection) {
    Config& config = getConfig();
    auto style = config.getMergedStyle(styleName, &collection, nullptr);
    if (!style) return String(u"");
    String declarations = style->getDeclarationsString(&config.getColorDefs(), config.getCurrentColorTheme(),
                                                       common::CssRuleStyle::SINGLE_LINE);
    return spToPx(StringUtils::nullToEmpty(declarations));
}

// Used both for the picture a check box starts with and for the two addresses the page's script
// switches between, so all of them follow the same colour theme.
String SearchDisplayWriter::getCheckboxImageFilename(bool checked) {
    String name;
    if (getConfig().isDarkColorTheme()) {
        name = checked ? u"ic_checkbox_24_white.png" : u"ic_checkbox_outline_24_white.png";
    } else {
        name = checked ? u"ic_checkbox_24_black.png" : u"ic_checkbox_outline_24_black.png";
    }
    return ControlPictures::address(name, addBaseUrl(name));
}

// ---- Entry page ----

String SearchDisplayWriter::getHtmlForSearchEntryScreen(BookCollection& collection) {
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(u"<meta http-equiv=\"content-type\" content=\"text/html; charset=utf-8\"/>");
    startStyle();
    writeCssForSearchEntry(collection);
    endStyle();
    // The script may stand before the form because it looks elements up only when its functions
    // run.
    addJavascriptForSearchEntry();
    endHead();
    startBody();
    addLine(u"<form accept-charset=\"UTF-8\">");
    // onSearchClick finds the field by this id.
    addLine(u"<input type=\"text\" name=\"id\" id=\"search-phrase\" class=\"search-input\" autofocus>");
    addLine(u"</form>");
    addLine(String(u"<div class='search-button' onClick='onSearchClick()'>") +
            common::HtmlUtils::escapeHtml(getString(RizezivorStringId::SEARCH_BUTTON)) + u"</div>");
    const common::Features& features = getConfig().getFeatures();
    // For each option one feature decides whether it is written at all and a second one only its
    // starting state; the default of a hidden option has no effect on the page.
    if (features.hasFeature(common::CommonFeatureName::SEARCH_WHOLE_WORDS_SHOW)) {
        addSearchOption(u"C-chk-whole-words", u"chk-whole-words",
                        features.hasFeature(common::CommonFeatureName::SEARCH_WHOLE_WORDS_DEFAULT),
                        RizezivorStringId::SEARCH_MATCH_WHOLE_WORDS, u"onMatchWholeWordsClick()");
    }
    if (features.hasFeature(common::CommonFeatureName::SEARCH_ACCENTS_SHOW)) {
        addSearchOption(u"C-chk-accents", u"chk-accents",
                        features.hasFeature(common::CommonFeatureName::SEARCH_ACCENTS_DEFAULT),
                        RizezivorStringId::SEARCH_MATCH_ACCENTS, u"onMatchAccentsClick()");
    }
    endBody();
    endHtml();
    return getHtml();
}

// The image address and the label are escaped here, but the link, the image id and the handler go
// into the attributes as given, so callers must pass fixed text without quotes. The image id is
// also what changeCheckbox needs to swap the picture.
void SearchDisplayWriter::addSearchOption(const String& link, const String& imageId, bool checked,
                                          const String& labelId, const String& handler) {
    addLine(u"<div class=\"search-checkbox-block\">");
    addLine(u"<a href='" + link + u"'>");
    addLine(u"<div class=\"search-checkbox-image\">");
    addLine(u"<span><img id=\"" + imageId + u"\" src=\"" +
            common::HtmlUtils::escapeHtml(getCheckboxImageFilename(checked)) + u"\" /></span>");
    addLine(u"</div>");
    addLine(u"<div class='search-checkbox' onClick='" + handler + u"'>" +
            common::HtmlUtils::escapeHtml(getString(labelId)) + u"</div>");
    addLine(u"</a>");
    addLine(u"</div>");
}

void SearchDisplayWriter::writeCssForSearchEntry(BookCollection& collection) {
    Config& config = getConfig();
    // Writes straight into the page's text, so it has to run between startStyle and endStyle.
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    const String background = StringUtils::nullToEmpty(config.getViewerBackgroundColor());
    // The side follows the layout direction of the app, not the collection; as it comes before the
    // configured declarations, a text-align among those overrides it.
    const String align = isAppLayoutDirectionRtl() ? u"text-align: right; " : u"text-align: left; ";
    addLine(u"body { background-color: " + background + u"; }");
    addLine(u"input.search-input { width: 100%; outline: none; padding: 8px 8px; margin: 8px 0; border: none; "
            u"border-bottom: 2px solid gray; background-color: " +
            background + u"; " + align + styleDeclarations(u"ui.search.entry-text", collection) + u"}");
    addLine(u"div.search-button { float: right; margin-top: 3px; margin-bottom: 9px; padding-top: 6px; "
            u"padding-bottom: 6px; padding-left: 16px; padding-right: 16px; " +
            styleDeclarations(u"ui.search.button", collection) + u"}");
    // The search button floats to the right; clearing starts each option below it instead of
    // beside it.
    addLine(u"div.search-checkbox-block { margin-top: 8px; clear: both; }");
    addLine(u"div.search-checkbox { margin-top: 0px; padding-left: 6px; padding-right: 6px; " +
            styleDeclarations(u"ui.search.checkbox", collection) + u"}");
    addLine(u"div.search-checkbox-image { float: left; overflow: hidden; width: 28px; margin-left: 3px; "
            u"margin-right: 3px; margin-top: 0px; }");
    addLine(u"a { text-decoration: none; color: inherit; background-color: inherit; }");
    addLine(u"* { -webkit-tap-highlight-color: rgba(0, 0, 0, 0); }");
}

void SearchDisplayWriter::addJavascriptForSearchEntry() {
    // The image addresses are the writer's own; they go in as script string literals.
    const String checked = StringUtils::encodeForJson(getCheckboxImageFilename(true));
    const String unchecked = StringUtils::encodeForJson(getCheckboxImageFilename(false));
    addLine(u"<script>");
    // The phrase "in him" leads to "S-in%20him"; an empty field still navigates, to "S-" alone.
    addLine(u"function onSearchClick() {");
    addLine(u"    var phrase = document.getElementById(\"search-phrase\").value;");
    // Encoded, the query cannot change what the link code says.
    addLine(u"    window.location.href = 'S-' + encodeURIComponent(phrase);");
    addLine(u"}");
    addLine(u"");
    // Changes only the picture: the page keeps no record of whether an option is on.
    addLine(u"function changeCheckbox(id, value) {");
    addLine(u"    var el = document.getElementById(id)");
    addLine(u"    if (value) {");
    addLine(u"        el.src = \"" + checked + u"\";");
    addLine(u"    }");
    addLine(u"    else {");
    addLine(u"        el.src = \"" + unchecked + u"\";");
    addLine(u"    }");
    addLine(u"}");
    addLine(u"");
    addLine(u"</script>");
}

// ---- Results page ----

String SearchDisplayWriter::getHtmlForSearchResults(BookCollection& collection) {
    startHtml();
    startHead();
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    startStyle();
    writeCssForSearchResults();
    endStyle();
    endHead();
    startBody(u"search-results");
    // Without results the page is still complete, with its styles and the script that can add
    // rows.
    if (const auto& results = mLibrary->getSearchResults()) {
        // The local keeps hold of the snapshot for the whole walk, so the positions counted below
        // all refer to one list.
        const auto snapshot = results->getSnapshot();
        long long index = 0;
        for (const auto& result : *snapshot) {
            if (result) addLine(getHtmlForSearchResult(*result, collection, index));
            // Counts null entries as well, so that the number in a link stays the position in the
            // snapshot: with a null second entry, the rows carry "R-0" and "R-2".
            ++index;
        }
    }
    addLine(u"");
    addLine(u"<script>");
    // Takes the HTML of one row and puts it at the end of the body, so a result can join the page
    // without the page being built again.
    addLine(u"function addSearchResult(element) {");
    addLine(u"    var div = document.createElement('div');");
    addLine(u"    div.innerHTML = element;");
    addLine(u"    document.body.appendChild(div);");
    addLine(u"}");
    addLine(u"</script>");
    endBody();
    endHtml();
    return getHtml();
}

void SearchDisplayWriter::writeCssForSearchResults() {
    Config& config = getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    const common::CssRuleStyle ruleStyle =
        getExportType() == common::ExportType::HTML ? common::CssRuleStyle::MULTI_LINE : common::CssRuleStyle::SINGLE_LINE;
    String rule;
    for (const auto& style : config.getStyles()) {
        // Styles named "ui." belong to controls; the entry page takes its own through
        // styleDeclarations.
        if (!style || style->isStylesSectionHeading() || style->getName().startsWith(u"ui.")) continue;
        addLine(style->getCssRule(&config.getColorDefs(), config.getCurrentColorTheme(), ruleStyle, rule));
    }
    addLine(u"a.search-result-link { text-decoration: none; color: inherit; }");
    // The result with the keyboard is ringed whole (the link holds the result's block), also the
    // one given the keyboard back when the results are shown again.
    addLine(u"a.search-result-link { display: block; }");
    addLine(u"a.search-result-link:focus { outline: 2px solid -webkit-focus-ring-color; outline-offset: 2px; }");
    addLine(u"");
    const String theme = config.getCurrentColorTheme();
    // A result may come from a collection other than the one the page is built for, so rules are
    // written for every collection of the library.
    for (const auto& collection : mLibrary->getBookCollections()) {
        if (!collection) continue;
        StylesInfo& info = collection->getStylesInfo();
        addSpecificStyleDefinition(u"div." + kResultReferenceStyle, &config.getColorDefs(), theme, *collection,
                                   nullptr, info);
        addSpecificStyleDefinition(u"div." + kResultContextStyle, &config.getColorDefs(), theme, *collection,
                                   nullptr, info);
        for (const auto& book : collection->getBooks()) {
            // Books that use the defaults get no rules of their own, which keeps the style block
            // from growing with each book.
            if (!book || book->getStylesInfo().isUseDefaults()) continue;
            addSpecificStyleDefinition(u"div." + kResultReferenceStyle, &config.getColorDefs(), theme, *collection,
                                       book, book->getStylesInfo());
            addSpecificStyleDefinition(u"div." + kResultContextStyle, &config.getColorDefs(), theme, *collection,
                                       book, book->getStylesInfo());
        }
    }
}

// The searcher stores an empty id when it had no collection; such a result, like one whose id the
// library does not find, is shown with the collection given. The return value is a plain
// reference, so the library must keep the collection while the row is built.
BookCollection& SearchDisplayWriter::getBookCollectionForSearchResult(const SearchResult& result,
                                                                     BookCollection& collection) {
    const String& id = result.getReference().getBookCollectionId();
    if (StringUtils::isNotBlank(id)) {
        if (auto found = mLibrary->getBookCollectionFromId(id)) return *found;
    }
    return collection;
}

String SearchDisplayWriter::getHtmlForSearchResult(const SearchResult& result, BookCollection& given,
                                                   long long index) {
    BookCollection& collection = getBookCollectionForSearchResult(result, given);
    const Reference& reference = result.getReference();
    const String collectionId = collection.getId();
    // Asked for without an HTML separator because the text is escaped below; markup in it would
    // show as characters.
    const String referenceText =
        mLibrary->getReferenceDisplayString(&collection, reference, /*includeBookName=*/true, /*htmlSeparator=*/false);
    const String& bookId = reference.getBookId();
    String row(u"<a class=\"search-result-link\" href=\"R-");
    // The caller's index is the only thing in the link that identifies the result, so it must
    // match the result's position in the list.
    row.append(String::number(index));
    row.append(u"\">");
    row.append(u"<div class=\"search-result-block\">");
    row.append(NEWLINE);
    row.append(u"<div class=\"" + getClassName(kResultReferenceStyle, collectionId, String(u"")) + u"\">");
    row.append(common::HtmlUtils::escapeHtml(StringUtils::nullToEmpty(referenceText)));
    row.append(u"</div>");
    row.append(NEWLINE);
    // Unlike the reference line, the context's class also takes the book id, so that a book's own
    // context style can apply.
    row.append(u"<div class=\"" + getClassName(kResultContextStyle, collectionId, StringUtils::nullToEmpty(bookId)) +
               u"\">");
    // Plain escaping would not do here, as the hit marks have to stay markup.
    row.append(escapeContext(result.getContext()));
    row.append(u"</div>");
    row.append(u"</div></a>");
    return row;
}

} // namespace rizezivor
