/*
 * Rewrites the paragraph model as USFM lines. A chapter or book call walks its paragraph lists
 * into addPara, which sends tables to addTable and other text through convertInlineTags and then
 * addLines. convertInlineTags hands the text from step to step, each replacing one kind of rebuilt
 * tag through replaceMatches. The line feeds that convertVerseTags puts before verses tell
 * addLines where to cut. Unescaping has to stay last, because the patterns tell a real tag from
 * look-alike text only by its unescaped angle bracket.
 */
#include "rizezivor/parser/usx/UsxToUsfmConverter.h"

#include "common/text/StringUtils.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"
#include "rizezivor/parser/usx/UsxBook.h"
#include "rizezivor/parser/usx/UsxText.h"

namespace rizezivor {

using common::Matcher;
using common::Regex;
using common::String;
using common::StringList;
using common::StringUtils;

namespace {

// Digits with an optional word character, then further such numbers, each joined by a hyphen,
// comma or U+2011 that U+200F may precede. "12", "3a", "4-6" and "1,3b" all fit.
const String kVerseNumber = String(u"[0-9]+\\w?(\\u200F?[\\-,\\u2011][0-9]+\\w?)*");

// Replaces every match, left to right, by the text the function computes for it, inserted
// literally; the text between matches is copied unchanged.
template <typename Replacement>
String replaceMatches(const Regex& pattern, const String& text, Replacement&& replacement) {
    if (text.isNull()) return text;
    String out(u"");
    out.reserve(text.size());
    Matcher matcher = pattern.matcher(text);
    int position = 0;
    while (matcher.find()) {
        out.append(text.view().substr(position, matcher.start() - position));
        out.append(replacement(matcher));
        position = matcher.end();
    }
    // Copies the tail after the last match; without a match this is the whole text.
    out.append(text.view().substr(position));
    return out;
}

String marker(const String& name) { return String(u"\\") + name; }

} // namespace

// The char pattern matches start and end tags separately, because spans nest and a lazy
// start-to-end match would stop at the first inner end tag. The patterns rely on escaped attribute
// values: the first closing angle bracket is taken as the end of the tag.
UsxToUsfmConverter::UsxToUsfmConverter()
    : mCharPattern(Regex::compile(u"<char (.*?)>|</char>")),
      mNotePattern(Regex::compile(u"<note (.*?)>(.*?)</note>", Regex::DotAll)),
      mRefPattern(Regex::compile(u"<ref loc=\"(.*?)\".*?>(.*?)</ref>", Regex::DotAll)),
      mVerseStartPattern(Regex::compile(String(u"<verse number=\"(") + kVerseNumber + u")\" style=\"([a-z]+)\".*?/>")),
      mVerseEndPattern(Regex::compile(u"<verse eid=\".*?\".*?/>")),
      mFigurePattern(Regex::compile(u"<figure (.*?)>(.*?)</figure>", Regex::DotAll)),
      mUnmatchedPattern(Regex::compile(u"<unmatched (.*?)/>")),
      mOptbreakPattern(Regex::compile(u"<optbreak\\s*/>")),
      mVerseAnyPattern(Regex::compile(u"<verse (.*?)/>")),
      mVerseNumberPattern(Regex::compile(kVerseNumber)) {}

StringList UsxToUsfmConverter::getUsfmFromUsxChapter(const UsxChapter& chapter) {
    StringList lines;
    // Without a chapter number the lines begin directly with the paragraphs.
    if (chapter.hasChapterNumber()) lines.push_back(String(u"\\c ").appendNumber(chapter.getChapterNumber()));
    for (const auto& para : chapter.getParas()) addPara(*para, lines);
    return lines;
}

StringList UsxToUsfmConverter::getUsfmFromUsxBook(const UsxBook& book) {
    StringList lines;
    // The \id line comes first even for a null book code; then nothing follows the marker.
    lines.push_back(String(u"\\id ") + StringUtils::nullToEmpty(book.getBookCode()));
    // The other front paragraphs stood before the introduction in the document.
    for (const UsxParas* paras :
         {&book.getHeaderParas(), &book.getTitleParas(), &book.getOtherParas(), &book.getIntroParas()}) {
        for (const auto& para : *paras) addPara(*para, lines);
    }
    for (const auto& chapter : book.getChapters()) {
        lines.push_back(String(u"\\c ").appendNumber(chapter->getChapterNumber()));
        for (const auto& para : chapter->getParas()) addPara(*para, lines);
    }
    return lines;
}

void UsxToUsfmConverter::addPara(const UsxPara& para, StringList& lines) {
    // Tables sit in the same lists as paragraphs. Without this check one would be written as a
    // paragraph with an empty style, and its rows would be lost.
    if (auto* table = dynamic_cast<const UsxTable*>(&para)) {
        addTable(*table, lines);
        return;
    }
    // A paragraph of style "e" gives no line at all, whatever text it holds.
    if (para.getStyle() == u"e") return;
    String name = getUsfmParaStyle(para.getStyle());
    if (StringUtils::isBlank(para.getText())) {
        lines.push_back(marker(name));
        return;
    }
    addLines(convertInlineTags(para.getText(), true), name, lines);
}

void UsxToUsfmConverter::addTable(const UsxTable& table, StringList& lines) {
    for (const auto& row : table.getRows()) {
        // A row or cell without a style has no marker to write; its text still is.
        if (StringUtils::isNotBlank(row->getStyle())) lines.push_back(marker(row->getStyle()));
        for (const auto& cell : row->getCells()) {
            // Verses get no line feed here, because the cell's text is pushed as one entry and is
            // not split as addLines would do.
            String text = convertInlineTags(cell->getText(), false);
            if (StringUtils::isNotBlank(cell->getStyle())) {
                lines.push_back(marker(cell->getStyle()) + u" " + text);
            } else if (StringUtils::isNotBlank(text)) {
                lines.push_back(text);
            }
        }
    }
}

// Expects the converted text, with a line feed wherever a new line begins. For the name "p", the
// text "Intro" followed by a line feed and "\v 2 Words" gives the two lines "\p Intro" and "\v 2
// Words".
void UsxToUsfmConverter::addLines(const String& text, const String& name, StringList& lines) {
    StringList pieces = StringUtils::split(text, u'\n');
    if (pieces.empty()) {
        lines.push_back(marker(name));
        return;
    }
    // Text that already opens with a verse marker keeps it at the start of a line of its own,
    // below the paragraph marker.
    if (text.startsWith(u"\\v ")) {
        lines.push_back(marker(name));
        lines.push_back(pieces[0]);
    } else if (StringUtils::isNotBlank(pieces[0])) {
        lines.push_back(marker(name) + u" " + pieces[0]);
    } else {
        lines.push_back(marker(name));
    }
    for (std::size_t i = 1; i < pieces.size(); ++i) lines.push_back(pieces[i]);
}

String UsxToUsfmConverter::convertInlineTags(const String& text, bool verseOnNewLine) {
    String result = convertCharTags(text);
    result = convertRefTags(result);
    result = convertNoteTags(result);
    result = convertFigureTags(result);
    result = convertOptbreakTags(result);
    result = removeUnmatchedTags(result);
    result = convertVerseTags(result, verseOnNewLine);
    return UsxText::unescape(result);
}

// End tags carry no style, so two stacks kept in step remember the attributes and the nesting flag
// of each open span. A span is written with "+" when its own style is already open: "b" in an "nd"
// span inside another "nd" span that starts with "a" gives "\nd a\+nd b\+nd*\nd*".
String UsxToUsfmConverter::convertCharTags(const String& text) {
    std::vector<std::shared_ptr<SfmAttributes>> openAttributes;
    std::vector<bool> openNested;
    return replaceMatches(mCharPattern, text, [&](Matcher& match) {
        String replacement(u"");
        if (match.group() == u"</char>") {
            if (openAttributes.empty()) return replacement;  // a stray end tag disappears
            std::shared_ptr<SfmAttributes> attributes = openAttributes.back();
            bool nested = openNested.back();
            openAttributes.pop_back();
            openNested.pop_back();
            String style = attributes->getAttributeValue(u"style");
            if (StringUtils::isBlank(style)) return replacement;
            // These styles write their other attributes after a bar, in front of the end marker. A
            // "w" span with the attribute lemma="grace" ends as |lemma="grace"\w*, and further
            // attributes follow after a blank each.
            if (style == u"w" || style == u"rb" || style == u"jmp") {
                replacement.append(u'|');
                for (const auto& attribute : *attributes) {
                    if (attribute->getName() == u"style" || attribute->getName() == u"closed") continue;
                    if (!replacement.endsWith(u"|")) replacement.append(u' ');
                    replacement.append(attribute->getName()).append(u"=\"").append(attribute->getValue()).append(u'"');
                }
            }
            // closed="false" marks a span whose end marker the source left out (the next
            // marker ended it); writing none gives back the source's form.
            if (attributes->getAttributeValue(u"closed") == u"false") return replacement;
            replacement.append(u'\\').append(nested ? u"+" : u"").append(style).append(u'*');
            return replacement;
        }
        auto attributes = std::make_shared<SfmAttributes>(match.group(1));
        String style = attributes->getAttributeValue(u"style");
        // Asked before this span is pushed; afterwards the span would find its own style and count
        // as nested.
        bool nested = isStyleAlreadyOpen(openAttributes, style);
        if (StringUtils::isNotBlank(style)) replacement.append(u'\\').append(nested ? u"+" : u"").append(style).append(u' ');
        // Pushed even when the style is blank, so that the matching end tag pops this span and not
        // an outer one.
        openAttributes.push_back(attributes);
        openNested.push_back(nested);
        return replacement;
    });
}

bool UsxToUsfmConverter::isStyleAlreadyOpen(const std::vector<std::shared_ptr<SfmAttributes>>& openAttributes,
                                            const String& style) const {
    // Searches all open spans, not just the innermost, so a different style in between does not
    // hide the outer one.
    for (const auto& attributes : openAttributes) {
        if (attributes->getAttributeValue(u"style") == style) return true;
    }
    return false;
}

String UsxToUsfmConverter::convertRefTags(const String& text) {
    // A reference becomes its text in square brackets and its location in round ones: the location
    // "GEN 1:1" with the text "Gen 1" gives "[Gen 1](GEN 1:1)".
    return replaceMatches(mRefPattern, text, [](Matcher& match) {
        return String(u"[") + match.group(2) + u"](" + match.group(1) + u")";
    });
}

String UsxToUsfmConverter::convertNoteTags(const String& text) {
    return replaceMatches(mNotePattern, text, [this](Matcher& match) {
        SfmAttributes attributes(match.group(1));
        String caller = attributes.getAttributeValue(u"caller", u"");
        String category = attributes.getAttributeValue(u"category", u"");
        String style = attributes.getAttributeValue(u"style", u"");
        // Within convertInlineTags the spans are already rewritten and this pass finds none; it
        // matters when convertNoteTags is called on its own.
        String content = convertCharTags(match.group(2));
        String cat = StringUtils::isNotBlank(category) ? String(u"\\cat ") + category + u"\\cat* " : String(u"");
        // Caller "+", style "f" and content "\ft Text" without a category give "\f + \ft Text\f*".
        // A category goes between the caller and the content.
        return marker(style) + u" " + caller + u" " + cat + content + marker(style) + u"*";
    });
}

String UsxToUsfmConverter::convertFigureTags(const String& text) {
    return replaceMatches(mFigurePattern, text, [](Matcher& match) {
        SfmAttributes attributes(match.group(1));
        String out(u"\\fig ");
        // The fields are told apart by position, so a missing attribute still writes its bar. With
        // only the file "a.jpg", the size "col", the text "Map" and the ref "1.1" the result is
        // "\fig |a.jpg|col|||Map|1.1\fig*".
        const char16_t* names[] = {u"desc", u"file", u"size", u"loc", u"copy"};
        for (const char16_t* name : names) out.append(attributes.getAttributeValue(name, u"")).append(u'|');
        out.append(match.group(2)).append(u'|').append(attributes.getAttributeValue(u"ref", u""));
        return out.append(u"\\fig*");
    });
}

String UsxToUsfmConverter::convertOptbreakTags(const String& text) {
    // The earlier steps pass null on; from here it is an empty text, so convertInlineTags does not
    // return null for a null input.
    if (text.isNull()) return String(u"");
    return replaceMatches(mOptbreakPattern, text, [](Matcher&) { return String(u"//"); });
}

String UsxToUsfmConverter::removeUnmatchedTags(const String& text) {
    return replaceMatches(mUnmatchedPattern, text, [](Matcher&) { return String(u""); });
}

// The fixed-order pattern goes first and turns the usual start tags into markers, so the any-order
// pass sees only the verse tags that are left. With verseOnNewLine each marker follows a line
// feed, which is where addLines cuts.
String UsxToUsfmConverter::convertVerseTags(const String& text, bool verseOnNewLine) {
    String result = replaceMatches(mVerseStartPattern, text, [verseOnNewLine](Matcher& match) {
        return String(verseOnNewLine ? u"\n\\v " : u"\\v ") + match.group(1) + u" ";
    });
    result = convertVerseTagsInAnyOrder(result, verseOnNewLine);
    return replaceMatches(mVerseEndPattern, result, [](Matcher&) { return String(u""); });
}

// Verse tags whose attributes come in another order than number, style: a start milestone
// with a number of the verse number form becomes a verse marker, an end milestone
// disappears, anything else stays as text.
String UsxToUsfmConverter::convertVerseTagsInAnyOrder(const String& text, bool verseOnNewLine) {
    return replaceMatches(mVerseAnyPattern, text, [&](Matcher& match) {
        SfmAttributes attributes(match.group(1));
        String number = attributes.getAttributeValue(u"number");
        if (!number.isNull() && mVerseNumberPattern.matches(number)) {
            return String(verseOnNewLine ? u"\n\\v " : u"\\v ") + number + u" ";
        }
        if (number.isNull() && attributes.hasAttribute(u"eid")) return String(u"");
        return match.group();
    });
}

} // namespace rizezivor
