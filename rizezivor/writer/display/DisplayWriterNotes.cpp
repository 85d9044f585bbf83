// Footnotes, extended footnotes and cross references in running text: their caller marks,
// the caller texts by caller type, the pop-up HTML of a note and the note data of exported
// HTML pages.

#include "rizezivor/writer/DisplayWriter.h"

#include "common/features/Features.h"
#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Note.h"
#include "rizezivor/parser/sfm/SfmAttributes.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

// The two caller tokens with a meaning of their own in USFM: "-" asks for a note without a mark
// and "+" for a generated one.
const String kNoCaller(u"-");
const String kAutoCaller(u"+");

/// Caller marks and note text stand in element text, where the content pass has escaped "<"
/// already; symbols from the configuration and note text recorded elsewhere get the same
/// treatment (escaped text has no "<" left, so this never escapes twice).
String escapeLt(const String& text) { return text.contains(u'<') ? text.replace(u"<", u"&lt;") : text; }

/// The footnote's category from "\cat ...\cat*"; every occurrence of that span leaves the body.
String takeCategory(String& body) {
    // The lazy group stops at the first closing marker, so a body with two categories yields the
    // first one, not everything between them.
    static const common::Regex kCategory = common::Regex::compile(u"\\\\cat (.*?)\\\\cat\\*");
    if (!body.contains(u"\\cat ")) return String(u"");
    auto m = kCategory.matcher(body);
    if (!m.find()) return String(u"");
    String category = StringUtils::nullToEmpty(m.group(1));
    body = body.replace(m.group(0).view(), u"");
    return category;
}

/// Element ids of notes and glossary words as they stand in the page: "F-0", "G-12".
String noteKey(const String& prefix, std::int64_t number) {
    String key = prefix;
    key += u"-";
    key.appendNumber(number);
    return key;
}

} // namespace

// ---------------------------------------------------------------- footnotes

String DisplayWriter::processFootnotes(const String& text, const BookPtr& book, Links& links) {
    // With footnotes switched off they are cut from the text before anything is recorded, so they
    // take no note number and no caller letter.
    if (!mShowFootnotes) return removeFootnotes(text);
    const bool noCallerToAuto = mCurrentBookCollection &&
                                mCurrentBookCollection->getFeatures().hasFeature(u"footnote-caller-no-caller-to-auto");
    const bool keywordLinks = mCurrentBookCollection &&
                              mCurrentBookCollection->getFeatures().hasFeature(u"study-bible-footnote-keyword-links");
    // The replacement does two jobs for each match, in text order: it records the note in links
    // and returns the mark that stands in its place. The number from the recording ties the mark
    // to the note.
    return replaceMatches(getFootnotesPattern(), text, [&](const common::Matcher& m) -> String {
        const bool hasKeyword = StringUtils::isNotBlank(m.group(1));
        const String keyword = StringUtils::nullToEmpty(m.group(2));
        // "\ef" opens an extended footnote; "\f" and the endnote "\fe" ordinary ones.
        const bool extended = m.group(4) == u"ef";
        String token = StringUtils::nullToEmpty(m.group(5)).trim();
        // This must come before the test for a missing caller: with the feature on, a "-" note
        // becomes a "+" note and is kept instead of dropped.
        if (token == kNoCaller && noCallerToAuto) token = kAutoCaller;
        // A note without a caller is dropped, unless a keyword carries it.
        if (token == kNoCaller && mFootnoteCallerType == CallerType::DEFAULT && !hasKeyword) return String(u"");

        String body = StringUtils::nullToEmpty(m.group(6));
        // The call can advance the running caller index, so it is made once per note, and the
        // result serves both the record and the visible mark.
        const String caller = getFootnoteCaller(token);
        // Taken out before the note is recorded, so the category does not turn up in the pop-up
        // text.
        const String category = takeCategory(body);
        String code;
        String anchor;
        if (extended) {
            if (hasKeyword) {
                // With a keyword, the recorded body begins at its first keyword marker and what
                // stands before it is dropped: "\fr 1:1 \fk word\ft text" becomes "\fk word\ft
                // text". A body without that marker stays whole.
                int fk = body.indexOf(u"\\fk");
                if (fk >= 0) body = body.substring(fk);
            }
            int n = links.addExtendedFootnote(caller, body, book);
            if (auto note = links.getExtendedFootnote(n)) note->setCategory(category);
            code = noteKey(u"E", n);
            anchor = u"#e" + String::number(n);
        } else {
            // Ordinary and extended notes are told apart by their prefix. Number 4 here gives the
            // key "F-4" for app and HTML pages and the anchor "#f4" for EPUB.
            int n = links.addFootnote(caller, body, book);
            code = noteKey(u"F", n);
            anchor = u"#f" + String::number(n);
        }
        const String shown = escapeLt(caller);
        // The types are compared by ordinal because case labels need integral constants; ordinal()
        // therefore has to remain usable in constant expressions.
        switch (mExportType.ordinal()) {
        case common::ExportType::APP.ordinal():
            // In the app a keyword becomes the link when the collection has the feature; the EPUB
            // and HTML branches use a keyword whenever there is one.
            if (hasKeyword && keywordLinks) {
                return u"<span class=\"k footnote\"><a href=\"" + code + u"\">" + keyword + u"</a></span>";
            }
            return u"<span class=\"footnote\"><a href=\"" + code + u"\"" +
                   markName(u"aria-label", RizezivorStringId::FOOTNOTE_MARK, caller) + u"><sup>" + shown + u"</sup></a></span>";
        // EPUB reading systems recognise "noteref" links and may show the target as a pop-up, so
        // the link goes to an anchor instead of a note key.
        case common::ExportType::EPUB.ordinal():
            if (hasKeyword) {
                return u"<span class=\"k footnote\"><a epub:type=\"noteref\" href=\"" + anchor + u"\">" + keyword +
                       u"</a></span>";
            }
            return u"<span class=\"footnote\"><sup><a epub:type=\"noteref\" href=\"" + anchor + u"\">" + shown +
                   u"</a></sup></span>";
        // An exported page has no link here. The id equals the key that writeNoteItems puts in the
        // script data, so both have to be built by noteKey.
        case common::ExportType::HTML.ordinal():
            if (hasKeyword) {
                return u"<span class=\"k footnote selectable\" id=\"" + code + u"\">" + keyword + u"</span>";
            }
            return u"<span class=\"footnote selectable\" id=\"" + code + u"\"><sup>" + shown + u"</sup></span>";
        default:
            return String(u""); // recorded all the same
        }
    });
}

// ---------------------------------------------------------------- cross references

String DisplayWriter::processCrossRefs(const String& text, const BookPtr& book, Links& links) {
    if (!mShowCrossRefs) return removeCrossRefs(text);
    const bool noCallerToAuto = mCurrentBookCollection &&
                                mCurrentBookCollection->getFeatures().hasFeature(u"crossref-caller-no-caller-to-auto");
    return replaceMatches(getCrossRefPattern(), text, [&](const common::Matcher& m) -> String {
        String token = StringUtils::nullToEmpty(m.group(3)).trim();
        if (token == kNoCaller && noCallerToAuto) token = kAutoCaller;
        // Dropped before it is recorded, so a reference without a caller takes no number and
        // leaves no gap in the keys.
        if (token == kNoCaller && mCrossRefCallerType == CallerType::DEFAULT) return String(u"");
        int n = links.addCrossReference(StringUtils::nullToEmpty(m.group(4)), book);
        const String callerText = getCrossRefCaller(token);
        const String caller = escapeLt(callerText);
        const String code = noteKey(u"X", n);
        if (isApp()) {
            return u"<span class=\"footnote\"><a href=\"" + code + u"\"" +
                   markName(u"aria-label", RizezivorStringId::CROSS_REFERENCE_MARK, callerText) + u"><sup>" + caller +
                   u"</sup></a></span>";
        }
        if (mExportType == common::ExportType::HTML) {
            return u"<span class=\"footnote selectable\" id=\"" + code + u"\"><sup>" + caller + u"</sup></span>";
        }
        // The remaining export types show no mark, but the reference has been recorded in links by
        // now.
        return String(u"");
    });
}

// ---------------------------------------------------------------- callers

String DisplayWriter::getFootnoteCaller(const String& token) {
    return getCaller(token, mFootnoteCallerType, mFootnoteCallerSymbol, mFootnoteCallerSequence);
}

String DisplayWriter::getCrossRefCaller(const String& token) {
    return getCaller(token, mCrossRefCallerType, mCrossRefCallerSymbol, mCrossRefCallerSequence);
}

// The configured type outranks the token in the text. With ABC a note marked "*" still gets a
// letter; with DEFAULT, "*" is shown as typed and "+" becomes a letter. An unset type counts as
// DEFAULT.
String DisplayWriter::getCaller(const String& token, std::optional<CallerType> type, const String& symbol,
                                const common::StringList& sequence) {
    // One running index for footnotes and cross references together, so that automatic
    // letters run through the page in reading order.
    auto nextLetter = [this]() {
        // The letters wrap after 26 notes: index 0 gives "a", 25 gives "z" and 26 gives "a" again.
        // The unsigned conversion keeps the remainder from being negative.
        auto letter = static_cast<char16_t>(u'a' + static_cast<std::uint32_t>(mCallerIndex) % 26u);
        ++mCallerIndex;
        return String::of(letter);
    };
    const CallerType callerType = type.value_or(CallerType::DEFAULT);
    if (callerType == CallerType::ABC) return nextLetter();
    if (callerType == CallerType::CUSTOM_SYMBOL) return StringUtils::nullToEmpty(symbol);
    if (callerType == CallerType::CUSTOM_SEQUENCE) return getCustomSequenceCaller(sequence);
    if (token == kAutoCaller) return nextLetter();
    return StringUtils::nullToEmpty(token);
}

String DisplayWriter::getCustomSequenceCaller(const common::StringList& sequence) {
    // Also guards the remainder below, which would otherwise divide by zero.
    if (sequence.empty()) return String(u"");
    // Uses the same index as the automatic letters and wraps at the end: with three symbols, index
    // 4 gives position 1, the second symbol.
    const auto position = static_cast<std::uint32_t>(mCallerIndex) % static_cast<std::uint32_t>(sequence.size());
    ++mCallerIndex;
    return sequence[position];
}

// Blank pieces between commas are skipped, so "*,,+" gives two callers. A null symbol gives an
// empty sequence, for which getCustomSequenceCaller returns an empty caller.
common::StringList DisplayWriter::getCustomCallerSequence(const String& symbol) {
    common::StringList sequence;
    if (symbol.isNull()) return sequence;
    for (const String& piece : StringUtils::split(symbol, u',', true)) {
        if (StringUtils::isNotBlank(piece)) sequence.push_back(piece);
    }
    return sequence;
}

// ---------------------------------------------------------------- note pop-ups

const common::Regex& DisplayWriter::getFootnoteFormatPattern() {
    // Compiled on first use and kept for later notes.
    if (!mFootnoteFormatPattern.isValid()) {
        // Each match is one marker with the text up to the next note marker or the end. "\fr 1:2
        // \ft Text" gives "fr" with " 1:2 " and then "ft" with " Text".
        mFootnoteFormatPattern = createPattern(u"\\\\(f[a-z]+\\*?|xt\\*?)(.*?)(?=\\\\f|\\\\xt|$)");
    }
    return mFootnoteFormatPattern;
}

const common::Regex& DisplayWriter::getCrossRefFormatPattern() {
    if (!mCrossRefFormatPattern.isValid()) {
        mCrossRefFormatPattern = createPattern(u"\\\\(x[a-z]+\\*?)(.*?)(?=\\\\x|$)");
    }
    return mCrossRefFormatPattern;
}

String DisplayWriter::formatNote(const Note& note, Links& links, const BookCollectionPtr& collection,
                                 const common::Regex& formatPattern, const String& defaultStyle,
                                 DisplayWriterInfo& info) {
    // Escaped before the markers are processed, since the spans and links added later contain real
    // tags that must stay.
    const String text = escapeLt(StringUtils::nullToEmpty(note.getText()));

    // The current collection is a member that other methods read, so the note's collection takes
    // its place during this call and the old one is put back before returning.
    BookCollectionPtr previousCollection = mCurrentBookCollection;
    mCurrentBookCollection = collection;
    readBookCollectionFeatures(collection, nullptr);

    String out;
    out.reserve(text.size() + 64);
    out += startDiv(u"footnote-p");
    // Remembers the style of the last piece, because a paragraph marker brings none. "\ft One \fp
    // Two" becomes two paragraphs, both in the style "ft".
    String previousStyle(u"");
    int copied = 0;
    auto m = formatPattern.matcher(text);
    while (m.find()) {
        // Copies whatever lies between the previous match and this one, such as text ahead of the
        // first marker.
        out.append(text.view().substr(copied, m.start() - copied));
        copied = m.end();
        String marker = StringUtils::nullToEmpty(m.group(1));
        String content = StringUtils::nullToEmpty(m.group(2));
        if (marker.endsWith(u"*")) {
            // The text after a closing marker takes the note's default style, as it is.
            marker = defaultStyle;
        } else {
            // One space after an opening marker belongs to the marker and is removed. Text after a
            // closing marker keeps its space, which there separates words.
            if (content.startsWith(u" ") || content.startsWith(u"\u00A0")) content = content.substring(1);
            if (marker == u"xt" || marker == u"+xt") {
                // References are resolved against the note's own book, whereas other content is
                // processed with the writer's current book.
                content = formatReferenceInNote(content, &links, collection, note.getBook());
            } else {
                content = processContentForLinksAndFormatting(collection, mCurrentBook, content, links, info);
            }
        }
        if (marker == u"fp") {
            out += u"</div><div class=\"footnote-p\">";
            out += span(previousStyle, content);
        } else {
            out += span(marker, content);
            previousStyle = marker;
        }
    }
    // Adds the text after the last match; for a note without markers that is the whole text.
    out.append(text.view().substr(copied));
    out += u"</div>";
    mCurrentBookCollection = previousCollection;
    return out;
}

String DisplayWriter::formatReferenceInNote(const String& content, Links* links, const BookCollectionPtr& collection,
                                            const BookPtr& book) {
    // The content is wrapped in a reference marker pair so that the general reference pattern can
    // match it, with or without attributes.
    const String wrapped = u"\\xt " + content + u"\\xt*";
    // Both separators are members that steer how references are parsed. They are changed below to
    // suit the text, so the values on entry are kept for restoring.
    const String rememberedSep = mSepChapterVerse;
    const String rememberedRangeSep = mVerseRangeSep;
    setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(wrapped, rememberedSep));
    String result = replaceMatches(getReferencePattern(), wrapped, [&](const common::Matcher& m) -> String {
        const String referenceText = StringUtils::nullToEmpty(m.group(2));
        SfmAttributes attributes(m.group(3), u"link-href");
        const String target = attributes.getAttributeValue(u"link-href");
        const String sepBefore = mSepChapterVerse;
        String replaced;
        if (StringUtils::isNotBlank(target)) {
            // A link target in attributes is written in the standard form.
            setSepChapterVerse(u":");
            setVerseRangeSep(u"-");
            // The target decides where the link leads, while the text from the note stays the
            // visible wording.
            replaced = processRizezivorRefLinks(target, links, collection, book, referenceText);
        } else {
            setSepChapterVerse(getChapterVerseSeparatorFromReferenceText(referenceText, mSepChapterVerse));
            replaced = processRizezivorRefLinks(referenceText, links, collection, book, String());
        }
        // Restored after each match, so that the separators chosen for one reference do not carry
        // over to the next; the value from before the call returns after the last one.
        setSepChapterVerse(sepBefore);
        setVerseRangeSep(rememberedRangeSep);
        return replaced;
    });
    setSepChapterVerse(rememberedSep);
    return result;
}

// ---------------------------------------------------------------- script data of exported pages

void DisplayWriter::writeJavaScriptForFootnotes(String& sb, const BookCollectionPtr& collection, Links& links) {
    // These scripts belong to exported HTML pages; for other export types the string is left as it
    // was.
    if (mExportType != common::ExportType::HTML) return;
    if (links.hasFootnotes() || links.hasCrossRefs() || links.hasExtendedFootnotes()) {
        addLine(sb, u"");
        addLine(sb, u"// Footnotes and Cross-references");
        // The prefixes F, E, X and G here must agree with those in the page's element ids, or the
        // script data would not match the marks.
        if (links.hasFootnotes()) addNoteItems(sb, collection, links.getFootnotes(), false, u"footnotes", u"F");
        if (links.hasExtendedFootnotes()) {
            addNoteItems(sb, collection, links.getExtendedFootnotes(), false, u"footnotes", u"E");
        }
        if (links.hasCrossRefs()) addNoteItems(sb, collection, links.getCrossRefs(), true, u"crossrefs", u"X");
    }
    if (links.hasGlossaryEntryIds()) {
        addLine(sb, u"");
        addLine(sb, u"// Glossary entries");
        addGlossaryItems(sb, collection, links.getGlossaryEntryIds(), u"glossary", u"G");
    }
}

template <typename NoteList>
void DisplayWriter::addNoteItems(String& sb, const BookCollectionPtr& collection, const NoteList& notes, bool crossRefs,
                                 const String& variable, const String& prefix) {
    std::vector<std::pair<std::int64_t, String>> items;
    // The pop-ups get links of their own, so references inside a note are not added to the page's
    // links whose notes are being walked here. Creating them also restarts the caller index, so
    // the body's callers must be finished by now.
    auto popupLinks = createLinks();
    DisplayWriterInfo popupInfo;
    for (int i = 0; i < notes.size(); ++i) {
        const auto& note = notes.get(i);
        if (!note) continue;
        String html = crossRefs ? formatCrossRef(*note, popupLinks.get(), collection, popupInfo)
                                : formatFootnote(*note, popupLinks.get(), collection, popupInfo);
        html = getFootnoteOrCrossRefHtmlBlock(collection, *note, nullptr, html, popupInfo);
        // The key is the note's own position, the number in its element id, so a note
        // without pop-up text never shifts the keys of the notes after it.
        items.emplace_back(i, html);
    }
    writeNoteItems(sb, items, variable, prefix);
}

void DisplayWriter::addGlossaryItems(String& sb, const BookCollectionPtr& collection,
                                     const std::vector<std::int32_t>& entryIds, const String& variable,
                                     const String& prefix) {
    std::vector<std::pair<std::int64_t, String>> items;
    auto popupLinks = createLinks();
    // Entries are keyed by their glossary id, not by position: id 12 becomes "G-12". Ids without
    // an entry or without elements are skipped.
    for (std::int32_t id : entryIds) {
        auto entry = collection ? collection->getGlossary().getEntry(id) : nullptr;
        if (!entry || !entry->getElements()) continue;
        String html(u"");
        writeElements(*entry->getElements(), collection, collection->getGlossaryBook(), nullptr, html, *popupLinks);
        items.emplace_back(id, html);
    }
    writeNoteItems(sb, items, variable, prefix);
}

void DisplayWriter::writeNoteItems(String& sb, const std::vector<std::pair<std::int64_t, String>>& items,
                                   const String& variable, const String& prefix) {
    if (items.empty()) return;
    static const common::Regex kLineBreaks = common::Regex::compile(u"\\r?\\n");
    static const String kParagraphStart(u"<div class=\"m\">");
    // Collected before writing because blank items drop out, and the comma must be left off the
    // last line that remains.
    std::vector<String> lines;
    for (const auto& [number, rawHtml] : items) {
        if (StringUtils::isBlank(rawHtml)) continue;
        String html = rawHtml.contains(u'\n') ? kLineBreaks.replaceAll(rawHtml, u"") : rawHtml;
        // Removes the class from a leading "m" paragraph but keeps a plain div in its place, so
        // the closing tag still has its partner.
        if (html.startsWith(kParagraphStart.view())) html = u"<div>" + html.substring(kParagraphStart.length());
        // One JSON string encoder for every value in a script: quotes, backslashes, "</"
        // and line terminators cannot end the string or the script element.
        lines.push_back(u"    " + common::PageEscapes::jsonString(noteKey(prefix, number)) + u": " +
                        common::PageEscapes::jsonString(html));
    }
    addLine(sb, u"var " + variable + u" = {");
    for (std::size_t i = 0; i < lines.size(); ++i) addLine(sb, i + 1 < lines.size() ? lines[i] + u"," : lines[i]);
    addLine(sb, u"};");
    addLine(sb, u"");
    // Handed over right after its declaration. Footnotes and extended footnotes share one variable
    // name, so the first set has to be passed on before the second replaces it.
    addLine(sb, u"initFootnotes(" + variable + u");");
    addLine(sb, u"");
}

// ---------------------------------------------------------------- line breaks

String DisplayWriter::processLineBreaks(const String& text) {
    if (!text.contains(u"\\zbr")) return text;
    // Inserts a real tag, so the text must have had its "<" escaped before this step, not after
    // it.
    return text.replace(u"\\zbr", u"<br/>");
}

String DisplayWriter::processOptionalLineBreaks(const String& text) {
    if (!text.contains(u"//")) return text;
    // The longer form is replaced first: "a // b" becomes "a b", where the shorter one alone would
    // leave two spaces. Slashes with no space in front, as in a web address, stay.
    return text.replace(u" // ", u" ").replace(u" //", u" ");
}

} // namespace rizezivor
