#include "rizezivor/parser/chordpro/ChordProParser.h"

#include "common/text/StringUtils.h"

#include <unicode/uchar.h>
#include <unicode/utf16.h>

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace rizezivor {

using common::String;
using common::StringList;
using common::StringUtils;

// The name stops at the first colon or closing brace; the value is optional and may hold more
// colons. "{time: 6:8}" gives "time" and "6:8", and "{soc}" gives "soc" without a value. The
// anchors keep a lyric such as "Sing {x} now" from being taken for a directive.
const common::Regex ChordProParser::DIRECTIVE_PATTERN =
    common::Regex::compile(u"^\\s*\\{([^}:]+)(?::\\s*(.*?))?\\}\\s*$");
// The order in which a song's music details are printed, whatever their order in the file. A name
// accepted by isMusicMetadataDirective but absent here would be collected and never printed, so
// both lists have to change together.
const std::vector<String> ChordProParser::MUSIC_METADATA_ORDER = {u"key", u"capo", u"tempo", u"time"};
const String ChordProParser::NON_BREAKING_SPACE = String::of(u'\u00A0');

namespace {

// Whole output lines are compared with this to recognise blank ones, so it has to stay exactly
// what addBlankLine writes.
const String BLANK_LINE = u"\\b";

// Compares exactly, letter case included, so directive names have to pass through
// normaliseDirectiveName first.
bool isOneOf(const String& name, std::initializer_list<const char16_t*> names) {
    return std::any_of(names.begin(), names.end(), [&name](const char16_t* n) { return name == n; });
}

// Needs a bracket that opens with a capital from A to G: "[Am]" and "[F#m7]" match, "[x2]" does
// not. Compiled once, at first use.
const common::Regex& chordPattern() {
    static const common::Regex pattern = common::Regex::compile(u".*\\[[A-G](#|b)?[^\\]]*\\].*");
    return pattern;
}

// Matches opening and closing markers alike, such as "\bd" and "\bd*".
const common::Regex& inlineMarkerPattern() {
    static const common::Regex pattern = common::Regex::compile(u"\\\\[A-Za-z0-9]+\\*?");
    return pattern;
}

// The next song's number after `number`, held at the largest 32-bit value instead of overflowing.
int nextSongNumber(int number) {
    return number < INT_MAX ? number + 1 : INT_MAX;
}

} // namespace

// ---- Directive and MetadataItem ----

ChordProParser::Directive::Directive(const String& name, const String& value)
    : mName(StringUtils::nullToEmpty(name)), mValue(StringUtils::nullToEmpty(value)) {}

// Null becomes empty text here, so the functions that join labels and values need no test of their
// own.
ChordProParser::MetadataItem::MetadataItem(const String& name, const String& value)
    : mName(StringUtils::nullToEmpty(name)), mValue(StringUtils::nullToEmpty(value)) {}

// ---- Conversion ----

StringList ChordProParser::getUsfmLinesFromChordProLines(const StringList* lines, const String& bookCode,
                                                         const String& defaultTitle) const {
    StringList output;
    // Searched for in all lines before the first is converted, because the \toc lines at the top
    // need the title and its directive may come later.
    String title = getTitle(lines, defaultTitle);
    ParseState state(&output, title);
    output.push_back(u"\\id " + StringUtils::nullToEmpty(bookCode));
    output.push_back(u"\\toc2 " + title);
    output.push_back(u"\\toc3 " + getShortTitle(title));
    output.push_back(String(u""));
    if (lines) {
        for (const String& line : *lines) {
            std::unique_ptr<Directive> directive = getDirective(line);
            if (directive) {
                processDirective(state, *directive);
            } else {
                processSongLine(state, line);
            }
        }
    }
    // When the state reports no song, one is started so that there is a chapter to close. The last
    // finishSong writes the final song's held-back details, which no later title or new_song
    // directive would bring out.
    if (!state.hasSong()) state.startSong(title);
    state.finishSong();
    return output;
}

// Relies on getDirective having normalised the name and trimmed the value. A name without a
// branch, such as "start_of_verse", leaves no trace in the output.
void ChordProParser::processDirective(ParseState& state, const Directive& directive) {
    const String& name = directive.getName();
    const String& value = directive.getValue();
    if (isTitleDirective(name)) {
        state.addTitle(value);
    } else if (name == u"number") {
        state.setSongNumber(value);
    } else if (isOneOf(name, {u"subtitle", u"st"})) {
        state.addHeading(u"s2", value);
    } else if (isOneOf(name, {u"comment", u"c"})) {
        state.addLeftAlignedBold(value);
    } else if (isOneOf(name, {u"comment_italic", u"ci"})) {
        state.addLeftAlignedItalic(value);
    } else if (isOneOf(name, {u"start_of_chorus", u"soc"})) {
        state.startChorus(value);
    } else if (isOneOf(name, {u"end_of_chorus", u"eoc"})) {
        state.finishChorus();
    } else if (isOneOf(name, {u"start_of_bridge", u"sob"})) {
        state.addHeading(u"s2", getDirectiveHeading(value, u"Bridge"));
    } else if (isOneOf(name, {u"start_of_tab", u"sot"})) {
        state.addHeading(u"s2", getDirectiveHeading(value, u"Tab"));
    } else if (isOneOf(name, {u"new_song", u"ns"})) {
        // Only closes the current song. The next chapter line waits for a title or other content,
        // so "{new_song}" followed by "{title: X}" opens one chapter, not two.
        state.finishSong();
    } else if (isBlankLineDirective(name)) {
        state.addBlankLine();
    } else if (isMusicMetadataDirective(name)) {
        state.addMusicMetadata(name, value);
    } else if (isBottomMetadataDirective(name)) {
        state.addBottomMetadata(name, value);
    } else if (isInlineMetadataDirective(name)) {
        state.addHeading(u"d", getInlineMetadataText(name, value));
    }
    // Any other directive is ignored.
}

void ChordProParser::processSongLine(ParseState& state, const String& line) {
    String trimmed = StringUtils::nullToEmpty(line).trim();
    if (trimmed.isEmpty()) {
        state.addBlankLine();
    } else if (trimmed.startsWith(u"#")) {
        // A comment of the file: dropped.
    } else {
        // Trimming served the tests above only; the line goes on with its indentation intact.
        state.addSongLine(StringUtils::nullToEmpty(line));
    }
}

// ---- Detection ----

bool ChordProParser::isChordProFile(const StringList* lines) const {
    if (!lines) return false;
    int directives = 0;
    int chordLines = 0;
    bool hasTitle = false;
    bool hasNumber = false;
    for (const String& line : *lines) {
        std::unique_ptr<Directive> directive = getDirective(line);
        if (directive && isRecognisedDirective(directive->getName())) {
            ++directives;
            hasTitle = hasTitle || isTitleDirective(directive->getName());
            hasNumber = hasNumber || directive->getName() == u"number";
        } else if (hasChordAnnotation(line)) {
            ++chordLines;
        }
    }
    // A title or number directive is enough alone. Otherwise it takes two recognised directives,
    // one together with a chord line, or three chord lines: "{key: G}" alone, or two chord lines
    // alone, give false.
    return hasTitle || hasNumber || directives > 1 || (directives >= 1 && chordLines >= 1) || chordLines > 2;
}

// ---- Text functions ----

String ChordProParser::getTitle(const StringList* lines, const String& defaultTitle) {
    // A title directive with a blank value is passed over and the search goes on, so "{title:}"
    // followed by "{t: Hosanna}" gives "Hosanna".
    if (lines) {
        for (const String& line : *lines) {
            std::unique_ptr<Directive> directive = getDirective(line);
            if (directive && isTitleDirective(directive->getName()) &&
                StringUtils::isNotBlank(directive->getValue())) {
                return directive->getValue();
            }
        }
    }
    return StringUtils::nullToEmpty(defaultTitle);
}

std::unique_ptr<ChordProParser::Directive> ChordProParser::getDirective(const String& line) {
    // Every directive holds both braces; most lyric lines hold neither, so they skip the regex.
    if (line.isNull() || !line.contains(u'{') || !line.contains(u'}')) return nullptr;
    common::Matcher matcher = DIRECTIVE_PATTERN.matcher(line);
    if (!matcher.matches()) return nullptr;
    return std::make_unique<Directive>(normaliseDirectiveName(matcher.group(1)),
                                       StringUtils::nullToEmpty(matcher.group(2)).trim());
}

// Brings spelling variants to one name: "Start-Of-Chorus" becomes "start_of_chorus".
String ChordProParser::normaliseDirectiveName(const String& name) {
    return StringUtils::nullToEmpty(name).trim().toLowerCase().replace(u'-', u'_');
}

// The limit counts UTF-16 units. A longer title is cut there and then trimmed, so a cut right
// after a space leaves none at the end.
String ChordProParser::getShortTitle(const String& title) {
    String text = StringUtils::nullToEmpty(title);
    if (text.length() <= 20) return text;
    return text.substring(0, 20).trim();
}

bool ChordProParser::isTitleDirective(const String& name) {
    return isOneOf(name, {u"title", u"t"});
}

// These names leave only a gap in the output. The end of a chorus is kept apart because it also
// has to switch the lyric marker back.
bool ChordProParser::isBlankLineDirective(const String& name) {
    return isOneOf(name, {u"end_of_verse", u"eov", u"end_of_bridge", u"eob", u"end_of_tab", u"eot", u"new_page",
                          u"np"});
}

bool ChordProParser::isMusicMetadataDirective(const String& name) {
    return isOneOf(name, {u"key", u"capo", u"tempo", u"time"});
}

bool ChordProParser::isBottomMetadataDirective(const String& name) {
    return isOneOf(name, {u"copyright", u"footer", u"ccli_license", u"ccli"});
}

bool ChordProParser::isInlineMetadataDirective(const String& name) {
    return isOneOf(name, {u"artist", u"composer", u"lyricist"});
}

bool ChordProParser::isUnlabelledInlineMetadataDirective(const String& name) {
    return isInlineMetadataDirective(name);
}

// Has to accept the same names as processDirective. One added there but not here would be
// converted, yet would not count towards detection.
bool ChordProParser::isRecognisedDirective(const String& name) {
    return isTitleDirective(name) || name == u"number" ||
           isOneOf(name, {u"subtitle", u"st", u"comment", u"c", u"comment_italic", u"ci", u"start_of_chorus", u"soc",
                          u"end_of_chorus", u"eoc", u"start_of_bridge", u"sob", u"start_of_tab", u"sot", u"new_song",
                          u"ns"}) ||
           isBlankLineDirective(name) || isMusicMetadataDirective(name) || isBottomMetadataDirective(name) ||
           isInlineMetadataDirective(name);
}

bool ChordProParser::hasChordAnnotation(const String& line) {
    if (line.isNull() || !line.contains(u'[')) return false;
    return chordPattern().matches(line);
}

// The two CCLI names are spelled out because the general rule raises only the first letter and
// would give "Ccli". By that rule "tempo" becomes "Tempo".
String ChordProParser::getMetadataLabel(const String& name) {
    if (name == u"ccli") return u"CCLI";
    if (name == u"ccli_license") return u"CCLI License";
    String label = StringUtils::nullToEmpty(name).replace(u'_', u' ');
    if (label.isEmpty()) return label;
    // Upper-case the first character, a whole code point, without a locale.
    int end = 0;
    UChar32 first = 0;
    U16_NEXT(label.data(), end, label.length(), first);
    return String::fromCodePoint(static_cast<char32_t>(u_toupper(first))) + label.view().substr(end);
}

String ChordProParser::getInlineMetadataText(const String& name, const String& value) {
    if (isUnlabelledInlineMetadataDirective(name)) return StringUtils::nullToEmpty(value);
    return getMetadataLabel(name) + u": " + StringUtils::nullToEmpty(value);
}

// "{sob}" is headed "Bridge", while "{sob: Bridge 2}" is headed "Bridge 2".
String ChordProParser::getDirectiveHeading(const String& value, const String& fallback) {
    return StringUtils::isNotBlank(value) ? value : fallback;
}

// Zero means no usable number: blank text, "12a", "-3" and "2147483648" all give it.
int ChordProParser::getSongNumberFromDirectiveValue(const String& value) {
    String text = StringUtils::nullToEmpty(value).trim();
    if (text.isEmpty()) return 0;
    long long number = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;
        number = number * 10 + (c - u'0');
        // Tested after each digit, so the value is at most INT_MAX before the next multiplication
        // and the wider type cannot overflow.
        if (number > INT_MAX) return 0;
    }
    return static_cast<int>(number);
}

// "key" with "G" gives "Key - G" joined by no-break spaces, so a wrapped line breaks between
// details and not inside one.
String ChordProParser::getMusicMetadataText(const String& name, const String& value) {
    return getNonBreakingText(getMetadataLabel(name)) + NON_BREAKING_SPACE + u"-" + NON_BREAKING_SPACE +
           getNonBreakingText(value);
}

String ChordProParser::getBottomMetadataText(const MetadataItem* item) {
    if (!item) return String(u"");
    const String& name = item->getName();
    if (name == u"ccli") return u"CCLI Song # " + item->getValue();
    if (name == u"footer" || name == u"copyright") return item->getValue();
    return getMetadataLabel(name) + u" - " + item->getValue();
}

String ChordProParser::getNonBreakingText(const String& text) {
    return StringUtils::nullToEmpty(text).trim().replace(u' ', u'\u00A0');
}

// Undoes the markup of an output line: "\m \bd Softly\bd*" loses everything up to the first space,
// then both inline markers, leaving "Softly". A marker alone, such as "\b", gives empty text.
String ChordProParser::getOutputLineText(const String& line) {
    String text = StringUtils::nullToEmpty(line).trim();
    if (text.startsWith(u"\\")) {
        int space = text.indexOf(u' ');
        text = space < 0 ? String(u"") : text.substring(space + 1);
    }
    return inlineMarkerPattern().replaceAll(text, u"").trim();
}

// Keeps only letters and digits, in lower case, so that spacing and punctuation do not affect a
// comparison: "CCLI Song # 123" and "ccli song: 123" both give "cclisong123". It steps by code
// point, so a letter stored as a surrogate pair is tested and copied whole.
String ChordProParser::normaliseMetadataText(const String& text) {
    String lower = StringUtils::nullToEmpty(text).replace(u'\u00A0', u' ').toLowerCase();
    String result(u"");
    int index = 0;
    const int length = lower.length();
    while (index < length) {
        int start = index;
        UChar32 c = 0;
        U16_NEXT(lower.data(), index, length, c);
        if (u_isalpha(c) || u_isdigit(c)) result.append(lower.view().substr(start, index - start));
    }
    return result;
}

// ---- ParseState ----

ChordProParser::ParseState::ParseState(StringList* output, const String& defaultTitle)
    : mOutput(output ? output : &mOwnOutput), mDefaultTitle(StringUtils::nullToEmpty(defaultTitle)) {}

void ChordProParser::ParseState::addLine(const String& line) {
    mOutput->push_back(line);
}

// Lets lyrics, headings or details that come before any title open a song under the default title.
void ChordProParser::ParseState::ensureSong() {
    if (!mSongStarted) startSong(mDefaultTitle);
}

void ChordProParser::ParseState::startSong(const String& title) {
    // A number that arrived before the song wins over counting. It is used once, as it is cleared
    // below: after a song numbered 7 this way, the next one without a number gets 8.
    mSongNumber = mPendingSongNumber > 0 ? mPendingSongNumber : nextSongNumber(mSongNumber);
    mSongStarted = true;
    mSongHasBody = false;
    mLastLineBlank = false;
    mInChorus = false;
    // Taken before the chapter line is appended, so it is that line's index. setSongNumber
    // rewrites the line there, and the removal of duplicates stops at it.
    mSongStartOutputIndex = static_cast<int>(mOutput->size());
    mMusicMetadataInsertIndex = -1;
    mMusicMetadata.clear();
    mBottomMetadata.clear();
    mPendingSongNumber = 0;
    addLine(u"\\c " + String::number(mSongNumber));
    String songTitle = StringUtils::isNotBlank(title)          ? title
                       : StringUtils::isNotBlank(mDefaultTitle) ? mDefaultTitle
                                                                : u"Song " + String::number(mSongNumber);
    addLine(u"\\s " + songTitle);
}

void ChordProParser::ParseState::finishSong() {
    if (!mSongStarted) return;
    // The order of these three steps matters. The insert index was taken while lines were only
    // being appended, so it is used before any are erased. The bottom lines come last, because the
    // duplicate search runs from the end and would match and remove them.
    insertMusicMetadataLine();
    removeDuplicatedBottomMetadataLines();
    addBottomMetadataLines();
    mSongStarted = false;
    mSongHasBody = false;
    mInChorus = false;
    mMusicMetadataInsertIndex = -1;
    mMusicMetadata.clear();
    mBottomMetadata.clear();
}

void ChordProParser::ParseState::addTitle(const String& title) {
    // Headings, comments and music details do not count as body, so a title after "{key: G}" joins
    // the song already started as another \s line. After a lyric line it closes that song and
    // opens a new chapter.
    if (!mSongStarted || mSongHasBody) {
        finishSong();
        startSong(title);
    } else if (StringUtils::isNotBlank(title)) {
        addLine(u"\\s " + title);
        mLastLineBlank = false;
    }
}

void ChordProParser::ParseState::setSongNumber(const String& value) {
    int number = getSongNumberFromDirectiveValue(value);
    if (number <= 0) return;
    // Before a song the number waits for startSong. Within one, the chapter line is replaced in
    // place, which leaves the stored indexes valid, and counting goes on from it: 12 here makes
    // the next song 13.
    if (!mSongStarted) {
        mPendingSongNumber = number;
        return;
    }
    mSongNumber = number;
    if (mSongStartOutputIndex >= 0 && mSongStartOutputIndex < static_cast<int>(mOutput->size())) {
        (*mOutput)[static_cast<std::size_t>(mSongStartOutputIndex)] = u"\\c " + String::number(number);
    }
}

void ChordProParser::ParseState::addHeading(const String& marker, const String& text) {
    if (StringUtils::isBlank(text)) return;
    ensureSong();
    addLine(u"\\" + marker + u" " + text);
    mLastLineBlank = false;
}

void ChordProParser::ParseState::addLeftAlignedBold(const String& text) {
    addComment(u"bd", text);
}

void ChordProParser::ParseState::addLeftAlignedItalic(const String& text) {
    addComment(u"it", text);
}

// "{c: Softly}" gives "\m \bd Softly\bd*". The closing marker limits the style to the comment's
// own text.
void ChordProParser::ParseState::addComment(const String& style, const String& text) {
    if (StringUtils::isBlank(text)) return;
    ensureSong();
    addLine(u"\\m \\" + style + u" " + text + u"\\" + style + u"*");
    mLastLineBlank = false;
}

void ChordProParser::ParseState::startChorus(const String& label) {
    addHeading(u"s2", label);
    // Set after the heading, because the heading may start a song and startSong clears the flag.
    mInChorus = true;
}

void ChordProParser::ParseState::finishChorus() {
    addBlankLine();
    mInChorus = false;
}

void ChordProParser::ParseState::addBlankLine() {
    // Runs of blank lines shrink to one, and none is written before the first lyric. "{eov}"
    // followed by an empty line therefore gives a single \b.
    if (mSongStarted && mSongHasBody && !mLastLineBlank) addLine(BLANK_LINE);
    mLastLineBlank = true;
}

void ChordProParser::ParseState::addSongLine(const String& line) {
    ensureSong();
    // Chords stay in the text as written: "[G]Amazing" becomes "\q1 [G]Amazing", or starts with
    // "\q2" inside a chorus.
    addLine((mInChorus ? u"\\q2 " : u"\\q1 ") + StringUtils::nullToEmpty(line));
    mSongHasBody = true;
    mLastLineBlank = false;
}

void ChordProParser::ParseState::addMusicMetadata(const String& name, const String& value) {
    if (StringUtils::isBlank(value)) return;
    ensureSong();
    // The first detail of a song fixes where the whole line will go; later ones only add to its
    // content.
    if (mMusicMetadataInsertIndex == -1) mMusicMetadataInsertIndex = static_cast<int>(mOutput->size());
    // A repeated name replaces the earlier value, so "{key: G}" and then "{key: A}" prints only A.
    for (auto& entry : mMusicMetadata) {
        if (entry.first == name) {
            entry.second = value;
            return;
        }
    }
    mMusicMetadata.emplace_back(name, value);
}

void ChordProParser::ParseState::addBottomMetadata(const String& name, const String& value) {
    if (StringUtils::isBlank(value)) return;
    ensureSong();
    mBottomMetadata.emplace_back(name, value);
}

void ChordProParser::ParseState::insertMusicMetadataLine() {
    StringList texts;
    // Tempo 120 followed by key G in the file still gives "\d Key - G | Tempo - 120".
    for (const String& name : MUSIC_METADATA_ORDER) {
        for (const auto& entry : mMusicMetadata) {
            if (entry.first == name && StringUtils::isNotBlank(entry.second)) {
                texts.push_back(getMusicMetadataText(name, entry.second));
            }
        }
    }
    if (texts.empty()) return;
    String line = u"\\d " + StringUtils::joinStrings(texts, u" | ");
    const int size = static_cast<int>(mOutput->size());
    // Without an index inside the output, the line goes to the end.
    int index = mMusicMetadataInsertIndex < 0 || mMusicMetadataInsertIndex > size ? size : mMusicMetadataInsertIndex;
    mOutput->insert(mOutput->begin() + index, line);
}

// Drops closing lyric lines that repeat what the bottom lines will say. With "ccli" 123 and an
// output ending in "\q1 CCLI 123" and "\b", the scan skips the blank, matches the lyric and erases
// both. It then looks at the new last line, and stops at the first one that differs.
void ChordProParser::ParseState::removeDuplicatedBottomMetadataLines() {
    if (mBottomMetadata.empty()) return;
    bool removed = false;
    while (true) {
        int index = static_cast<int>(mOutput->size()) - 1;
        while (index > mSongStartOutputIndex && (*mOutput)[static_cast<std::size_t>(index)].trim() == BLANK_LINE) {
            --index;
        }
        // The song's chapter line is never a candidate: removing it would merge the song into
        // the one before.
        if (index <= mSongStartOutputIndex) break;
        if (!isDuplicatedBottomMetadataLine((*mOutput)[static_cast<std::size_t>(index)])) break;
        // Erasing to the end also takes the blank lines skipped above; those after a line that is
        // kept stay.
        mOutput->erase(mOutput->begin() + index, mOutput->end());
        removed = true;
    }
    // The flag has to describe the line that is now last, not one that was erased.
    if (removed) mLastLineBlank = !mOutput->empty() && mOutput->back() == BLANK_LINE;
}

bool ChordProParser::ParseState::isDuplicatedBottomMetadataLine(const String& line) const {
    String text = normaliseMetadataText(getOutputLineText(line));
    // Without this a line with no letters or digits could be compared as empty text.
    if (StringUtils::isBlank(text)) return false;
    for (const MetadataItem& item : mBottomMetadata) {
        const String& value = item.getValue();
        StringList candidates = {value, getBottomMetadataText(&item)};
        if (item.getName() == u"ccli") {
            candidates.push_back(u"CCLI " + value);
            candidates.push_back(u"CCLI #" + value);
        } else if (item.getName() == u"ccli_license") {
            candidates.push_back(u"CCLI License " + value);
            candidates.push_back(u"CCLI License #" + value);
        } else if (item.getName() == u"copyright") {
            candidates.push_back(u"Copyright " + value);
        }
        for (const String& candidate : candidates) {
            if (normaliseMetadataText(candidate) == text) return true;
        }
    }
    return false;
}

void ChordProParser::ParseState::addBottomMetadataLines() {
    if (mBottomMetadata.empty()) return;
    // Sets the bottom lines apart from the lyrics with one blank line, unless the output already
    // ends in one or the song has no lyrics.
    if (mSongHasBody && (mOutput->empty() || mOutput->back() != BLANK_LINE)) addLine(BLANK_LINE);
    for (const MetadataItem& item : mBottomMetadata) addLine(u"\\d " + getBottomMetadataText(&item));
    mLastLineBlank = false;
}

} // namespace rizezivor
