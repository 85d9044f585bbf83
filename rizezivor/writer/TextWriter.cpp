/*
 * Reduces text with backslash markers to plain text, repairs markers re-opened inside themselves,
 * and writes class names and style rules for collections and books. The removal methods share one
 * path: a cheap search for the marker, a pattern compiled on first use, then replaceMatches, which
 * joins the text between matches with the replacements. removeAllInlineMarkup chains them in an
 * order that matters, because its general formatting step keeps enclosed text. getClassName and
 * addSpecificStyleDefinition build the same "-bc" and "-bk" suffixes and must change together. The
 * patterns and the formatting matcher are filled in without a lock, so one writer should not serve
 * two threads at once.
 */
#include "rizezivor/writer/TextWriter.h"

#include "common/config/color/ColorDefs.h"
#include "common/config/style/CssRuleStyle.h"
#include "common/config/style/Style.h"
#include "common/config/style/Styles.h"
#include "common/text/StringUtils.h"
#include "common/writingsystem/WritingSystem.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"

#include <unicode/uchar.h>

#include <unordered_set>

namespace rizezivor {

using common::Matcher;
using common::Regex;
using common::String;
using common::StringUtils;

namespace {

// Inline markup. An opening marker is "\" name or "\+" name (nested in another character
// marker) followed by a space or no-break space; its closing marker adds "*".
// An endnote ("\fe") is a footnote like "\f"; "\ef" is the extended footnote.
constexpr const char16_t* kFootnotePattern =
    uR"re((\\k\s+([\S\s\xA0)]*?)\\k\*)?(\\(f|fe|ef)[ \xA0])(\S+[ \xA0])([\s\S\xA0]*?)(\\\4\*))re";
// Group 2 is the marker name and the closing marker must repeat it, so "\x" is not ended by
// "\ex*". Group 3 takes the caller, the first word after the marker, and group 4 the note itself:
// "\x - text\x*" gives "- " and "text".
constexpr const char16_t* kCrossRefPattern = uR"re((\\(x|ex)[ \xA0])(\S+[ \xA0])([\s\S\xA0]*?)(\\\2\*))re";
constexpr const char16_t* kReferencePattern = uR"re(\\(\+?)xt[ \xA0]([\s\S\xA0]*?)(?:\|([\s\S]*?))?\\\1xt\*)re";
constexpr const char16_t* kInlineQuotationPattern = uR"re((\\(\+?)rq )([\s\S]*)(\\\2rq\*))re";
// This pattern and the next two number their groups alike: 2 is the optional plus, which the
// closing marker must repeat, 3 the text and 5 the attributes after the bar. For "\w
// grace|lemma\w*" group 3 is "grace" and group 5 "lemma". The replacements depend on these
// numbers.
constexpr const char16_t* kJmpLinkPattern = uR"re((\\(\+?)jmp )([\s\S]*?)(\|([\s\S]*?))?(\\\2jmp\*))re";
constexpr const char16_t* kGlossaryPattern = uR"re((\\(\+?)w )([\s\S]*?)(\|([\s\S]*?))?(\\\2w\*))re";
constexpr const char16_t* kRubyPattern = uR"re((\\(\+?)rb )([\s\S]*?)(\|([\s\S]*?))?(\\\2rb\*))re";
constexpr const char16_t* kIllustrationPattern = uR"re(\\fig (.*?)\\fig\*)re";
constexpr const char16_t* kCombinedPattern =
    uR"re((\\([fxw]|fe|ef|xt)[ \xA0])([\s\S]*?)(\|([\s\S\xA0]*?))?(\\\2\*))re";
// Matches a marker of whatever name together with its closing marker, which must agree in both
// plus and name. That is why "\it" is not closed by "\+it*", and why a marker re-opened in itself
// has to be given a plus first.
constexpr const char16_t* kFormattingPattern =
    uR"re(\\(\+?)([a-z][a-zA-Z0-9_]*)[ \xA0]([\s\S]*?)?(?:\\\1\2\*))re";
// Finds single tokens rather than pairs: group 3 is "*" for a closing marker and the space for an
// opening one.
constexpr const char16_t* kOverlapTokenPattern = uR"re(\\(\+?)([a-z][a-zA-Z0-9_]*)([ \xA0]|\*))re";
constexpr const char16_t* kIllustrationRemovalPattern = uR"re(\\fig[\s\S]*?\\fig\*)re";
constexpr const char16_t* kInlineQuotationRemovalPattern = uR"re(\\rq[\s\S]*?\\rq\*)re";
// Takes the whitespace after the marker with it, so "\q1 text" becomes "text".
constexpr const char16_t* kOtherMarkerPattern = uR"re(\\[a-z1-5-]+\s)re";

// Compiled once for the whole process and shared by the writers, unlike the patterns that
// lazyPattern keeps per writer.
const Regex& overlapTokenPattern() {
    static const Regex pattern = Regex::compile(kOverlapTokenPattern);
    return pattern;
}

const Regex& formattingPattern() {
    static const Regex pattern = Regex::compile(kFormattingPattern);
    return pattern;
}

// An optional group that took no part in the match must add nothing to the result.
String groupOrEmpty(const Matcher& match, int group) { return StringUtils::nullToEmpty(match.group(group)); }

/// Length of the character at a position: 2 for a surrogate pair, else 1.
int charLength(const String& text, int i) {
    // The bounds test comes before the second read, so a lone lead surrogate at the end of the
    // text counts as one unit.
    return (U16_IS_LEAD(text[static_cast<std::size_t>(i)]) && i + 1 < text.length() &&
            U16_IS_TRAIL(text[static_cast<std::size_t>(i + 1)]))
               ? 2
               : 1;
}

/// Applies the loop of replaceMatches to a matcher already set on the text.
String replaceWithMatcher(Matcher& matcher, const String& text,
                          const std::function<String(const Matcher&)>& replacement) {
    String out;
    int last = 0;
    bool found = false;
    while (matcher.find()) {
        // Memory is reserved at the first match, so text without a match costs no allocation here.
        if (!found) out.reserve(text.size());
        found = true;
        // Copies the stretch between the previous match and this one; the replacement then stands
        // where the match was.
        out += text.view().substr(static_cast<std::size_t>(last), static_cast<std::size_t>(matcher.start() - last));
        out += replacement(matcher);
        last = matcher.end();
    }
    if (!found) return text;
    out += text.view().substr(static_cast<std::size_t>(last));
    return out;
}

} // namespace

TextWriter::TextWriter() = default;

TextWriter::TextWriter(common::ExportType exportType) : common::BaseWriter(exportType) {}

// The base is initialised first and takes a copy, so the pointer can be moved into mTextLibrary
// afterwards.
TextWriter::TextWriter(std::shared_ptr<AppLibrary> library, common::ExportType exportType)
    : common::BaseWriter(library, exportType), mTextLibrary(std::move(library)) {}

TextWriter::~TextWriter() = default;

// ---- Class names and style rules ----

String TextWriter::getClassName(const String& styleName, const String& collectionId, const String& bookId) {
    // Names run from general to specific: style "p", collection "C01" and book "GEN" give "p
    // p-bcC01 p-bcC01-bkGEN". A blank id leaves its name out, but a book without a collection
    // still gets "-bc", as in "p-bc-bkGEN".
    String result = styleName;
    if (StringUtils::isNotBlank(collectionId)) {
        result += u' ';
        result += styleName + u"-bc" + collectionId;
    }
    if (StringUtils::isNotBlank(bookId)) {
        result += u' ';
        result += styleName + u"-bc" + StringUtils::nullToEmpty(collectionId) + u"-bk" + bookId;
    }
    return result;
}

void TextWriter::addSpecificStyleDefinition(const String& selector, const common::ColorDefs* colorDefs,
                                            const String& colorTheme, BookCollection& collection,
                                            const std::shared_ptr<Book>& book, StylesInfo& stylesInfo) {
    common::Styles::Ptr style = stylesInfo.getStyles().getStyle(selector);
    // The suffix has to match what getClassName writes, or the rule selects nothing. A null book
    // gives the rule for the collection as a whole.
    String rule = selector + u"-bc" + collection.getId();
    if (book) rule += String(u"-bk") + book->getBookId();
    String declarations;
    if (style) {
        declarations = style->getDeclarationsString(colorDefs, colorTheme, common::CssRuleStyle::SINGLE_LINE);
    } else {
        // A selector without a style of its own still gets a rule, with the text font and an
        // alignment that follows the text direction.
        declarations = String(u"font-family: ") + StringUtils::nullToEmpty(stylesInfo.getTextFontFamily()) + u";" +
                       (stylesInfo.isTextDirectionRTL() ? u" text-align: right;" : u" text-align: left;");
    }
    addLine(rule + u" { " + declarations + u" }");
}

std::int32_t TextWriter::getLayoutDirection(const std::shared_ptr<AppLibrary>& library) {
    // Without a library the answer is 0, the same as when the runtime value is absent.
    if (!library) return 0;
    return library->getAppConfig().getRuntimeValues().getInteger(common::AppConfig::RUNTIME_LAYOUT_DIRECTION, 0);
}

String TextWriter::getCurrentInterfaceLanguageFontFamily(const AppLibrary& library) {
    const auto language = library.getConfig().getCurrentInterfaceLanguage();
    // When no interface language is set the font family falls back to "system".
    return language ? StringUtils::nullToEmpty(language->getFontFamily()) : String(u"system");
}

void TextWriter::writeFontsAndConfiguredStyles(AppLibrary& library) {
    Config& config = library.getConfig();
    writeFontsToCss(config.getFonts(), getFontDir(), getHtmlStringBuilder());
    String buffer;
    for (const auto& style : config.getStyles()) {
        // Section headings of the style list and styles of the user interface get no rule on these
        // pages.
        if (style->isStylesSectionHeading() || style->isUserInterfaceStyle()) continue;
        addLine(style->getCssRule(&config.getColorDefs(), config.getCurrentColorTheme(),
                                  common::CssRuleStyle::SINGLE_LINE, buffer));
    }
}

void TextWriter::writeSpecificStyleDefinitions(AppLibrary& library,
                                               std::initializer_list<const char16_t*> selectors) {
    Config& config = library.getConfig();
    const common::ColorDefs* colorDefs = &config.getColorDefs();
    const String colorTheme = config.getCurrentColorTheme();
    // A collection's rules come before those of its books. Both have the same CSS specificity, so
    // the later rule wins and a book overrides its collection.
    for (const auto& collection : library.getBookCollections()) {
        for (const char16_t* selector : selectors) {
            addSpecificStyleDefinition(String(selector), colorDefs, colorTheme, *collection, nullptr,
                                       collection->getStylesInfo());
        }
        for (const auto& book : collection->getBooks()) {
            // A book on default settings needs no rule of its own, as the collection's class on
            // the same element already applies.
            if (book->getStylesInfo().isUseDefaults()) continue;
            for (const char16_t* selector : selectors) {
                addSpecificStyleDefinition(String(selector), colorDefs, colorTheme, *collection, book,
                                           book->getStylesInfo());
            }
        }
    }
}

// ---- Patterns ----

const Regex& TextWriter::lazyPattern(Regex& field, const char16_t* expression) {
    // The expression counts on the first call alone, when the field is still empty. A field must
    // therefore be paired with one expression throughout. The returned reference points to the
    // field itself and lives as long as it does.
    if (!field.isValid()) field = createPattern(expression);
    return field;
}

const Regex& TextWriter::getFootnotesPattern() { return lazyPattern(mFootnotePattern, kFootnotePattern); }
const Regex& TextWriter::getCrossRefPattern() { return lazyPattern(mCrossRefPattern, kCrossRefPattern); }
const Regex& TextWriter::getReferencePattern() { return lazyPattern(mRefPattern, kReferencePattern); }
const Regex& TextWriter::getInlineQuotationPattern() {
    return lazyPattern(mInlineQuotationPattern, kInlineQuotationPattern);
}
const Regex& TextWriter::getJmpLinkPattern() { return lazyPattern(mLinkTextPattern, kJmpLinkPattern); }
const Regex& TextWriter::getGlossaryPattern() { return lazyPattern(mGlossaryPattern, kGlossaryPattern); }
const Regex& TextWriter::getRubyPattern() { return lazyPattern(mRubyPattern, kRubyPattern); }
const Regex& TextWriter::getIllustrationPattern() { return lazyPattern(mIllustrationPattern, kIllustrationPattern); }
const Regex& TextWriter::getCombinedPattern() { return lazyPattern(mCombinedPattern, kCombinedPattern); }

Matcher& TextWriter::getFormattingMatcher() {
    // One matcher is kept and reused, so a second removal must not start on it while the first is
    // still running.
    if (!mFormattingMatcher) mFormattingMatcher.emplace(createFormattingMatcher());
    return *mFormattingMatcher;
}

// Starts on an empty text; removeAllSfmFormatting resets it to the real text before searching.
Matcher TextWriter::createFormattingMatcher() { return formattingPattern().matcher(String(u"")); }

// ---- Repair of re-opened markers ----

bool TextWriter::hasAnyRepeatedOpeningMarker(const String& text) {
    // The views point into the text, so no name is copied; the set must not outlive the text.
    std::unordered_set<std::u16string_view> seen;
    std::u16string_view view = text.view();
    std::size_t i = 0;
    while (i < view.size()) {
        if (view[i] != u'\\') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        // The plus is not part of the name, so "\it" and "\+it" count as the same marker.
        if (j < view.size() && view[j] == u'+') ++j;
        std::size_t nameStart = j;
        while (j < view.size() && u_isalnum(view[j])) ++j;
        // The space after the name tells an opening marker from a closing one, which has "*"
        // there.
        if (j > nameStart && j < view.size() && (view[j] == u' ' || view[j] == u'\u00A0')) {
            // Reports true even when the first use was closed before the second, as in "\it a\it*
            // \it b\it*". That costs just the full scan in resolveOverlappingMarkers, which
            // returns such text unchanged.
            if (!seen.insert(view.substr(nameStart, j - nameStart)).second) return true;
        }
        // Continues at the character that ended the name, which may itself be the backslash of the
        // next marker. Since j is past i, the loop moves on even after a lone backslash.
        i = j;
    }
    return false;
}

bool TextWriter::isMarkerOnStack(const std::deque<String>& stack, const String& name) {
    // An entry may carry the plus given to a re-opened marker, so both spellings count as open.
    String nested = String(u"+") + name;
    for (const String& entry : stack) {
        if (entry == name || entry == nested) return true;
    }
    return false;
}

String TextWriter::findAndRemoveFromStack(std::deque<String>& stack, const String& name) {
    String nested = String(u"+") + name;
    // The back of the deque is the most recently pushed entry.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        if (*it == name || *it == nested) {
            String entry = *it;
            // The base of a reverse iterator lies one element further on, so it is advanced first
            // to erase the entry just found. The erase invalidates the iterators, which is why the
            // entry was copied and the loop ends here.
            stack.erase(std::next(it).base());
            return entry;
        }
    }
    // A null string, as distinct from an empty one, tells the caller that no opening marker was
    // found.
    return String();
}

String TextWriter::resolveOverlappingMarkers(const String& text) {
    if (!hasAnyRepeatedOpeningMarker(text)) return text;
    // Holds the markers open at the current position, with a plus on those re-opened inside
    // themselves. For "\it a \it b\it* c\it*" the entries are "it" and then "+it". The first
    // closing marker takes "+it" and the second "it", giving "\it a \+it b\+it* c\it*".
    std::deque<String> stack;
    String out;
    out.reserve(text.size());
    int last = 0;
    Matcher matcher = overlapTokenPattern().matcher(text);
    while (matcher.find()) {
        out += text.substring(last, matcher.start());
        String plus = groupOrEmpty(matcher, 1);
        String name = matcher.group(2);
        String after = matcher.group(3);
        if (after == u"*") {
            String removed = findAndRemoveFromStack(stack, name);
            // The closing marker gets the plus that was given to its opening marker, so the two
            // match again. In other cases, including a closing marker with no opening one, it is
            // written as it came.
            if (!removed.isNull() && removed.startsWith(u"+")) {
                out += String(u"\\+") + name + u"*";
            } else {
                out += String(u"\\") + plus + name + u"*";
            }
        } else if (isMarkerOnStack(stack, name)) {
            stack.push_back(String(u"+") + name);
            out += String(u"\\+") + name + after;
        } else {
            // Stored without its own plus, because that plus is copied to the output here and from
            // the closing marker later.
            stack.push_back(name);
            out += String(u"\\") + plus + name + after;
        }
        last = matcher.end();
    }
    out += text.substring(last);
    return out;
}

// ---- Plain text ----

String TextWriter::replaceMatches(const Regex& pattern, const String& text,
                                  const std::function<String(const Matcher&)>& replacement) {
    Matcher matcher = pattern.matcher(text);
    return replaceWithMatcher(matcher, text, replacement);
}

String TextWriter::removeFootnotes(const String& text) {
    if (!text.contains(u"\\f") && !text.contains(u"\\ef")) return text;
    // Group 1 is the optional "\k ... \k*" text directly before the note. It belongs to the
    // running text, so it is put back and the note alone disappears.
    return replaceMatches(getFootnotesPattern(), text, [](const Matcher& m) { return groupOrEmpty(m, 1); });
}

String TextWriter::removeCrossRefs(const String& text) {
    // Extended cross references ("\ex") hold no "\x", so both openings are looked for.
    if (!text.contains(u"\\x") && !text.contains(u"\\ex")) return text;
    return replaceMatches(getCrossRefPattern(), text, [](const Matcher&) { return String(u""); });
}

String TextWriter::removeReferences(const String& text) {
    if (!text.contains(u"\\xt") && !text.contains(u"\\+xt")) return text;
    // The text of the reference goes along with its markers, unlike removeGlossary, which keeps
    // the word.
    return replaceMatches(getReferencePattern(), text, [](const Matcher&) { return String(u""); });
}

String TextWriter::removeGlossary(const String& text) {
    // The opening marker is "\w " or "\+w " ("\wj" is another marker).
    if (!text.contains(u"\\w ") && !text.contains(u"\\+w ")) return text;
    // Keeps the word and drops the attributes after the bar: "\w grace|lemma\w*" becomes "grace".
    return replaceMatches(getGlossaryPattern(), text, [](const Matcher& m) { return groupOrEmpty(m, 3); });
}

String TextWriter::rubyReplacement(const Matcher& match) {
    String base = groupOrEmpty(match, 3);
    SfmAttributes attributes(groupOrEmpty(match, 5), SfmAttributes::GLOSS);
    String gloss = attributes.getAttributeValue(SfmAttributes::GLOSS);
    // Without a gloss the base text is returned alone, with no empty brackets.
    if (gloss.isNull()) return base;
    if (!gloss.contains(u':')) return base + u"(" + gloss + u")";
    // One gloss per character of the base text; a surrogate pair counts as one character.
    common::StringList pieces = StringUtils::split(gloss, u':');
    String out;
    std::size_t piece = 0;
    for (int i = 0; i < base.length();) {
        int length = charLength(base, i);
        out += base.view().substr(static_cast<std::size_t>(i), static_cast<std::size_t>(length));
        // Pairs pieces with characters by position: base "ABC" with gloss "x:y" gives "A(x)B(y)C".
        // Characters beyond the last piece stay bare, and pieces beyond the last character are
        // dropped.
        if (piece < pieces.size()) out += u"(" + pieces[piece] + u")";
        ++piece;
        i += length;
    }
    return out;
}

String TextWriter::removeRubyGlosses(const String& text) {
    if (!text.contains(u"\\rb") && !text.contains(u"\\+rb")) return text;
    return replaceMatches(getRubyPattern(), text, &TextWriter::rubyReplacement);
}

String TextWriter::removeIllustrations(const String& text) {
    if (!text.contains(u"\\fig")) return text;
    // The pattern matches across line breaks, so a figure spread over several lines goes as a
    // whole, caption included.
    return replaceMatches(lazyPattern(mIllustrationRemovalPattern, kIllustrationRemovalPattern), text,
                          [](const Matcher&) { return String(u""); });
}

String TextWriter::removeInlineQuotationReferences(const String& text) {
    if (!text.contains(u"\\rq")) return text;
    // The match stops at the first closing marker, so text between two quotations survives: "a\rq
    // x\rq* b\rq y\rq*" becomes "a b".
    return replaceMatches(lazyPattern(mInlineQuotationRemovalPattern, kInlineQuotationRemovalPattern), text,
                          [](const Matcher&) { return String(u""); });
}

String TextWriter::removeCombined(const String& text) {
    // A coarse test that lets some other markers through, such as "\wj"; the pattern then decides.
    if (!text.contains(u"\\w") && !text.contains(u"\\x") && !text.contains(u"\\f") && !text.contains(u"\\e")) {
        return text;
    }
    return replaceMatches(getCombinedPattern(), text, [](const Matcher& m) {
        // Notes and references vanish with their text, while a glossary word stays in the sentence
        // without its attributes.
        return m.group(2) == u"w" ? groupOrEmpty(m, 3) : String(u"");
    });
}

String TextWriter::removeAllSfmFormatting(const String& text, Matcher& matcher) {
    // Every character style begins with a backslash.
    if (!text.contains(u'\\')) return text;
    String result = text;
    // Two passes: the second removes the markers that were nested inside the first level.
    for (int pass = 0; pass < 2; ++pass) {
        // The matcher must be set on the new text before the second pass. "\bd a \+it b\+it*
        // c\bd*" becomes "a \+it b\+it* c" after the first and "a b c" after the second.
        matcher.reset(result);
        result = replaceWithMatcher(matcher, result, [](const Matcher& m) { return groupOrEmpty(m, 3); });
    }
    return result;
}

String TextWriter::removeAllSfmFormatting(const String& text) {
    return removeAllSfmFormatting(text, getFormattingMatcher());
}

String TextWriter::removeAnyOtherInlineSfmMarkers(const String& text) {
    if (!text.contains(u'\\')) return text;
    // Meant for what is left once the paired markers are gone, since it drops the opening marker
    // and leaves the text after it in place.
    return replaceMatches(lazyPattern(mOtherMarkerPattern, kOtherMarkerPattern), text,
                          [](const Matcher&) { return String(u""); });
}

bool TextWriter::mayHoldInlineMarkup(std::u16string_view text) noexcept {
    // The bitwise operators evaluate the three comparisons without short-circuiting, which keeps
    // the block loop free of branches.
    const auto marks = [](char16_t unit) { return (unit == u'\\') | (unit == u'[') | (unit == u'~'); };
    // Blocks of 16 units are tested without a branch per unit, so the test is vectorised.
    constexpr std::size_t kBlock = 16;
    std::size_t at = 0;
    // The condition keeps a whole block inside the text. For 40 units it tests two blocks of 16
    // and leaves 8 to the loop below.
    for (; at + kBlock <= text.size(); at += kBlock) {
        bool any = false;
        for (std::size_t i = 0; i < kBlock; ++i) any |= marks(text[at + i]);
        if (any) return true;
    }
    for (; at < text.size(); ++at) {
        if (marks(text[at])) return true;
    }
    return false;
}

bool TextWriter::removalOnlyCuts(const String& text) {
    // True when removeAllInlineMarkup can do no more than delete characters. A "~" is turned into
    // a space, a "[" may start a link, and a ruby gloss adds brackets, so each of these rules it
    // out.
    return !text.contains(u'~') && !text.contains(u'[') && !text.contains(u"\\rb") && !text.contains(u"\\+rb");
}

String TextWriter::removeAllInlineMarkup(const String& text) {
    // Text with no backslash, "[" or "~" would pass through the steps below unchanged, so it is
    // returned at once. A new step that looks for another character needs that character added to
    // mayHoldInlineMarkup.
    if (!text.isNull() && !mayHoldInlineMarkup(text.view())) return text;
    // Notes, figures and quotation references must go before removeAllSfmFormatting, which would
    // strip their markers but keep their contents in the sentence. Glossary and ruby text come
    // before it as well, or the attributes after the bar would remain.
    String result = removeFootnotes(text);
    result = removeCrossRefs(result);
    result = removeGlossary(result);
    result = removeRubyGlosses(result);
    result = removeIllustrations(result);
    result = removeInlineQuotationReferences(result);
    result = removeAllSfmFormatting(result);
    // Has to follow the paired removals: it deletes opening markers, and without those the
    // patterns above could no longer find their pairs.
    result = removeAnyOtherInlineSfmMarkers(result);
    result = removeMarkdownLinks(result);
    // The tilde stands for a space in the marked-up text and becomes an ordinary one here.
    return result.replace(u'~', u' ');
}

} // namespace rizezivor
