/*
 * Walks the text once with a single cursor, mPos, and builds groups and records as it passes them.
 * At the root and in each group the large array is cut out and the rest, the skeleton, goes
 * through the shared JSON parser and AlignmentParser. Records take a fast route that works on
 * views of the text, with a second route through the shared parser for unusual shapes. A failure
 * at the root, in a group or in both record routes travels up as false until read gives no
 * document, so partial results are dropped.
 */
#include "rizezivor/parser/alignment/AlignmentStreamReader.h"

#include "common/json/JsonObject.h"
#include "common/json/JsonParser.h"
#include "rizezivor/parser/alignment/AlignmentParser.h"

#include <memory>
#include <utility>

namespace rizezivor {

using common::String;

namespace {

// ASCII digits only, as JSON numbers require; digits of other scripts must not pass.
bool isDigit(char16_t c) noexcept { return c >= u'0' && c <= u'9'; }

/// The shared lenient reader's object of a strict JSON text that is one object.
std::shared_ptr<common::JsonObject> objectOf(const String& text) {
    // A null result makes the callers give up, which leads to the reading through the full tree.
    common::JsonParser parser;
    return parser.parse(text);
}

/// The id part of a token text: what comes before its first bar.
std::u16string_view idOf(std::u16string_view text) noexcept { return text.substr(0, text.find(u'|')); }

// Does on views what AlignmentParser::markSecondaryTokens does on a JSON array. The two must give
// the same marks, since the route depends only on how the record is written.
void markSecondary(std::vector<AlignmentToken>& tokens, const std::vector<std::u16string_view>& texts) {
    for (const auto text : texts) {
        // Without a bar, find gives npos and the whole text is the id.
        const std::u16string_view id = idOf(text);
        for (auto& token : tokens) {
            if (token.idEquals(id)) {
                token.setSecondary(true);
                // Stops at the first match, as getTokenWithId does, so a later token with the same
                // id stays unmarked.
                break;
            }
        }
    }
}

std::vector<AlignmentToken> tokensOf(const std::vector<std::u16string_view>& texts) {
    std::vector<AlignmentToken> tokens;
    tokens.reserve(texts.size());
    for (const auto text : texts) tokens.push_back(AlignmentToken::parse(text));
    return tokens;
}

} // namespace

// Copies the root except for the contents of "groups":
// {"format":"x","groups":[{...}],"version":"1"} leaves the skeleton
// {"format":"x","groups":[],"version":"1"}. The cursor starts at 0 on each call, so the function
// can be called again.
std::optional<AlignmentDocument> AlignmentStreamReader::read() {
    mPos = 0;
    skipWhitespace();
    if (!at(u'{')) return std::nullopt;
    String skeleton(u"");
    // The piece begins at the opening brace itself, while the cursor moves past it.
    std::size_t pieceStart = mPos++;
    std::vector<AlignmentGroup> groups;
    bool seenGroups = false;
    skipWhitespace();
    bool closed = take(u'}');
    while (!closed) {
        std::u16string_view key;
        if (!readPlainKey(key)) return std::nullopt;
        if (key == u"groups") {
            // Only one array is cut out, so a repeated name is left to the tree reader, which
            // settles which value counts.
            if (seenGroups) return std::nullopt;
            seenGroups = true;
        }
        if (key == u"groups" && at(u'[')) {
            // The cursor stands on the "[" here, so the piece ends with the name and its colon,
            // and [] takes the place of the array.
            skeleton.append(mText.substr(pieceStart, mPos - pieceStart)).append(u"[]");
            if (!readGroups(groups)) return std::nullopt;
            // The next piece starts right after the closing bracket. A "groups" value that is no
            // array is skipped instead and stays in the skeleton.
            pieceStart = mPos;
        } else if (!skipValue()) {
            return std::nullopt;
        }
        if (!nextMember(u'}', closed)) return std::nullopt;
    }
    // The last piece carries the closing brace, without which the skeleton would be no object.
    skeleton.append(mText.substr(pieceStart, mPos - pieceStart));
    skipWhitespace();
    // Anything but whitespace after the root object turns the text down.
    if (mPos != mText.size()) return std::nullopt;
    const auto root = objectOf(skeleton);
    if (!root) return std::nullopt;
    AlignmentDocument document;
    AlignmentParser::parseDocumentMembers(*root, document);
    document.getGroups() = std::move(groups);
    return document;
}

// Calls readMember with the cursor on the first character of the value. The reader must either
// move past the whole value and return read, or leave the cursor where it is and return skipped; a
// half-read value returned as skipped would be passed over from the wrong place.
template <class ReadMember>
bool AlignmentStreamReader::readMembers(ReadMember&& readMember) {
    skipWhitespace();
    bool closed = take(u'}');
    while (!closed) {
        std::u16string_view key;
        if (!readPlainKey(key)) return false;
        const MemberRead read = readMember(key);
        if (read == MemberRead::failed) return false;
        if (read == MemberRead::skipped && !skipValue()) return false;
        if (!nextMember(u'}', closed)) return false;
    }
    return true;
}

template <class ReadObject>
bool AlignmentStreamReader::readArrayOfObjects(ReadObject&& readObject) {
    // Steps over the "[" without looking, so callers must have checked that it is there.
    ++mPos;
    skipWhitespace();
    bool closed = take(u']');
    while (!closed) {
        if (at(u'{')) {
            if (!readObject()) return false;
        } else if (!skipValue()) {
            // Elements that are no objects are passed over but must still be valid JSON. They add
            // nothing to the result, which matches the tree reading.
            return false;
        }
        if (!nextMember(u']', closed)) return false;
    }
    return true;
}

bool AlignmentStreamReader::readGroups(std::vector<AlignmentGroup>& groups) {
    return readArrayOfObjects([&] {
        AlignmentGroup group;
        if (!readGroup(group)) return false;
        groups.push_back(std::move(group));
        return true;
    });
}

// Works like read one level down: the group's records are cut out and read one by one, and the
// rest becomes a skeleton. The cursor must be on the opening brace.
bool AlignmentStreamReader::readGroup(AlignmentGroup& group) {
    String skeleton(u"");
    std::size_t pieceStart = mPos++;
    std::vector<AlignmentRecord> records;
    bool seenRecords = false;
    const bool read = readMembers([&](std::u16string_view key) {
        if (key != u"records") return MemberRead::skipped;
        if (seenRecords) return MemberRead::failed;
        seenRecords = true;
        // A value of another kind stays in the skeleton, where parseGroup ignores it. The name
        // already counts as seen, so a second "records" still fails.
        if (!at(u'[')) return MemberRead::skipped;
        skeleton.append(mText.substr(pieceStart, mPos - pieceStart)).append(u"[]");
        if (!readRecords(records)) return MemberRead::failed;
        pieceStart = mPos;
        return MemberRead::read;
    });
    if (!read) return false;
    skeleton.append(mText.substr(pieceStart, mPos - pieceStart));
    const auto object = objectOf(skeleton);
    if (!object) return false;
    group = AlignmentParser::parseGroup(*object);
    // Must follow parseGroup, whose result replaces the whole group and has an empty record list
    // because of the [] in the skeleton.
    group.getRecords() = std::move(records);
    return true;
}

bool AlignmentStreamReader::readRecords(std::vector<AlignmentRecord>& records) {
    return readArrayOfObjects([&] { return readRecord(records); });
}

bool AlignmentStreamReader::readRecord(std::vector<AlignmentRecord>& records) {
    // The fast route may stop anywhere inside the record, so the start is kept for the second
    // attempt.
    const std::size_t start = mPos;
    AlignmentRecord record;
    if (readPlainRecord(record)) {
        records.push_back(std::move(record));
        return true;
    }
    // Any other shape: the record alone through the shared reader, as the tree reads it.
    mPos = start;
    // Finds the end of the record and checks its syntax, so that exactly this piece of text goes
    // to the parser.
    if (!skipValue()) return false;
    const auto object = objectOf(String(mText.substr(start, mPos - start)));
    if (!object) return false;
    records.push_back(AlignmentParser::parseRecord(*object));
    return true;
}

bool AlignmentStreamReader::readPlainRecord(AlignmentRecord& record) {
    // Collects views first and makes tokens only once the whole record has been read. "meta" may
    // stand before "source" in the text, so marking at once could miss tokens that are still to
    // come.
    Texts source, target, secondarySource, secondaryTarget;
    bool seenSource = false, seenTarget = false, seenMeta = false;
    ++mPos;
    const bool read = readMembers([&](std::u16string_view key) {
        if (key == u"source" || key == u"target") return readSides(key, source, target, seenSource, seenTarget);
        if (key != u"meta") return MemberRead::skipped;
        // A repeated or unusual meta block fails only the fast route; readRecord then reads the
        // record again.
        if (seenMeta || !readPlainMeta(secondarySource, secondaryTarget)) return MemberRead::failed;
        seenMeta = true;
        return MemberRead::read;
    });
    if (!read) return false;
    record.getSourceTokens() = tokensOf(source);
    record.getTargetTokens() = tokensOf(target);
    markSecondary(record.getSourceTokens(), secondarySource);
    markSecondary(record.getTargetTokens(), secondaryTarget);
    return true;
}

bool AlignmentStreamReader::readPlainMeta(Texts& secondarySource, Texts& secondaryTarget) {
    bool seenSecondary = false, seenSource = false, seenTarget = false;
    if (!take(u'{')) return false;
    return readMembers([&](std::u16string_view key) {
        // Other meta members are skipped because parseRecord uses nothing but "secondary" either.
        if (key != u"secondary") return MemberRead::skipped;
        if (seenSecondary || !readPlainSecondary(secondarySource, secondaryTarget, seenSource, seenTarget)) {
            return MemberRead::failed;
        }
        seenSecondary = true;
        return MemberRead::read;
    });
}

bool AlignmentStreamReader::readPlainSecondary(Texts& source, Texts& target, bool& seenSource, bool& seenTarget) {
    if (!take(u'{')) return false;
    return readMembers([&](std::u16string_view key) {
        if (key == u"source" || key == u"target") return readSides(key, source, target, seenSource, seenTarget);
        return MemberRead::skipped;
    });
}

AlignmentStreamReader::MemberRead AlignmentStreamReader::readSides(std::u16string_view key, Texts& source, Texts& target,
                                                                   bool& seenSource, bool& seenTarget) {
    bool& seen = key == u"source" ? seenSource : seenTarget;
    // A repeated side fails instead of adding to the first list, which would join two arrays into
    // one.
    if (seen || !readPlainTexts(key == u"source" ? source : target)) return MemberRead::failed;
    seen = true;
    return MemberRead::read;
}

bool AlignmentStreamReader::readPlainTexts(Texts& texts) {
    if (!take(u'[')) return false;
    skipWhitespace();
    bool closed = take(u']');
    while (!closed) {
        std::u16string_view text;
        bool escaped = false;
        // Only strings without a backslash are taken, since only then is the raw view equal to the
        // string's value. A number or an escaped text in the array sends the record to the second
        // route.
        if (!at(u'"') || !readString(text, escaped) || escaped) return false;
        texts.push_back(text);
        if (!nextMember(u']', closed)) return false;
    }
    return true;
}

// Keeps the open containers in a string instead of calling itself, so deep nesting does not use up
// the call stack. For [1,{"a":2}] the stack goes from "]" to "]}" at the brace; after the 2 both
// marks are taken in turn, and the empty stack ends the walk.
bool AlignmentStreamReader::skipValue() {
    // The closing marks of the open objects and arrays, innermost last.
    std::u16string closers;
    for (;;) {
        skipWhitespace();
        bool valueDone = true;
        if (at(u'{') || at(u'[')) {
            const char16_t close = mText[mPos++] == u'{' ? u'}' : u']';
            skipWhitespace();
            // An empty object or array closes at once: nothing is pushed and it counts as a
            // finished value.
            if (!take(close)) {
                closers.push_back(close);
                std::u16string_view key;
                bool escaped = false;
                // The name may hold escapes here, unlike in readPlainKey, because it is not
                // compared with anything. The comma expression allows whitespace before the colon.
                if (close == u'}' && (!at(u'"') || !readString(key, escaped) || (skipWhitespace(), !take(u':')))) {
                    return false;
                }
                valueDone = false;
            }
        } else if (!skipScalar()) {
            return false;
        }
        // One finished value can end several containers, so this repeats until a comma calls for
        // another value or the stack is empty.
        while (valueDone) {
            if (closers.empty()) return true;
            skipWhitespace();
            if (take(closers.back())) {
                closers.pop_back();
                continue;
            }
            if (!take(u',')) return false;
            skipWhitespace();
            std::u16string_view key;
            bool escaped = false;
            if (closers.back() == u'}' && (!at(u'"') || !readString(key, escaped) || (skipWhitespace(), !take(u':')))) {
                return false;
            }
            // Back to the outer loop, which demands a value. That is how [1,] is refused: the "]"
            // after the comma starts no value.
            valueDone = false;
        }
    }
}

bool AlignmentStreamReader::skipScalar() {
    if (mPos >= mText.size()) return false;
    const char16_t c = mText[mPos];
    if (c == u'"') {
        std::u16string_view inside;
        bool escaped = false;
        return readString(inside, escaped);
    }
    if (c == u'-' || isDigit(c)) return skipNumber();
    for (const std::u16string_view word : {std::u16string_view(u"true"), std::u16string_view(u"false"),
                                           std::u16string_view(u"null")}) {
        // Matches only the beginning, so "truex" passes here; the caller then finds the x where a
        // comma or closing mark must stand and fails.
        if (mText.substr(mPos, word.size()) == word) {
            mPos += word.size();
            return true;
        }
    }
    return false;
}

bool AlignmentStreamReader::skipNumber() {
    take(u'-');
    // A leading zero stands alone. For 012 the cursor stops after the 0, and the caller fails on
    // the 1.
    if (take(u'0')) {
    } else if (mPos < mText.size() && isDigit(mText[mPos])) {
        while (mPos < mText.size() && isDigit(mText[mPos])) ++mPos;
    } else {
        return false;
    }
    // Requires at least one digit, so "1." and "1e" fail while "1.5" and "1e5" pass.
    auto digits = [this] {
        const std::size_t first = mPos;
        while (mPos < mText.size() && isDigit(mText[mPos])) ++mPos;
        return mPos > first;
    };
    if (take(u'.') && !digits()) return false;
    if (take(u'e') || take(u'E')) {
        // One sign at most: the minus is tried only when there was no plus.
        if (!take(u'+')) take(u'-');
        if (!digits()) return false;
    }
    return true;
}

// The caller must have checked the opening quote and set escaped to false, since this function
// only ever sets it to true. When no closing quote is found, the result is false and the view is
// left unset.
bool AlignmentStreamReader::readString(std::u16string_view& inside, bool& escaped) {
    const std::size_t start = ++mPos;
    const char16_t* data = mText.data();
    const std::size_t size = mText.size();
    for (std::size_t i = start; i < size; ++i) {
        if (data[i] == u'"') {
            inside = mText.substr(start, i - start);
            mPos = i + 1;
            return true;
        }
        if (data[i] == u'\\') {
            escaped = true;
            // Skips the character after the backslash, so an escaped quote does not end the string
            // and the second of two backslashes does not start another escape.
            ++i;
        }
    }
    return false;
}

bool AlignmentStreamReader::readPlainKey(std::u16string_view& key) {
    bool escaped = false;
    // A name with an escape could spell "groups" or "records" without matching the raw comparison,
    // so it is refused rather than overlooked.
    if (!at(u'"') || !readString(key, escaped) || escaped) return false;
    skipWhitespace();
    if (!take(u':')) return false;
    skipWhitespace();
    return true;
}

// Leaves the cursor at the start of the next member or element but does not check that there is
// one; after a trailing comma the next read fails on the closing mark.
bool AlignmentStreamReader::nextMember(char16_t close, bool& closed) {
    skipWhitespace();
    closed = take(close);
    if (closed) return true;
    if (!take(u',')) return false;
    skipWhitespace();
    return true;
}

void AlignmentStreamReader::skipWhitespace() noexcept {
    while (mPos < mText.size()) {
        const char16_t c = mText[mPos];
        // Exactly the four whitespace characters of JSON; others, such as a no-break space, make
        // the reading fail.
        if (c != u' ' && c != u'\n' && c != u'\r' && c != u'\t') return;
        ++mPos;
    }
}

// Moves the cursor only on a match, so callers can try several characters in a row at the same
// place.
bool AlignmentStreamReader::take(char16_t c) noexcept {
    if (!at(c)) return false;
    ++mPos;
    return true;
}

} // namespace rizezivor
