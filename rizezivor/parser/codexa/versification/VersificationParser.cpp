/*
 * Sorts each line by its form and stores the result in the versification given at construction.
 * Lines take effect in order, so a later chapter table replaces an earlier one for the same book,
 * while mappings add up.
 */
#include "rizezivor/parser/codexa/versification/VersificationParser.h"

#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/codexa/versification/Versification.h"

namespace rizezivor {

void VersificationParser::parse(const common::StringList& lines) {
    for (const common::String& line : lines) {
        // Tested before the "=" check, so a comment that contains "=" is not read as a mapping.
        if (line.startsWith(u"#")) continue;
        if (line.contains(u'=')) {
            addMapping(line);
        } else {
            addBookVersification(line);
        }
    }
}

void VersificationParser::addBookVersification(const common::String& line) {
    const int space = line.indexOf(u' ');
    // Covers a line without a space and one that starts with a space: neither has a book id in
    // front.
    if (space <= 0) return;
    const common::String bookId = line.substring(0, space);
    // A book listed again gets a fresh chapter table, but the verse mappings already read
    // for it stay: dropping them would silently lose data of the file read before.
    auto previous = mVersification->getVersificationForBook(bookId);
    // The old record has to be fetched before this call, which replaces it in the table.
    auto book = mVersification->addBook(bookId);
    if (previous && previous->getMappings()) {
        for (const auto& mapping : *previous->getMappings()) {
            book->addMapping(mapping->getReference1(), mapping->getReference2());
        }
    }
    // Each match is one chapter: "1:31 2:25" gives 31 verses for chapter 1 and 25 for chapter 2.
    // Text between matches is passed over, and a chapter listed twice keeps its later number.
    common::Matcher matcher = getBookVersificationPattern().matcher(line.substring(space + 1));
    while (matcher.find()) {
        book->addChapterVersification(matcher.group(1), matcher.group(2));
    }
}

void VersificationParser::addMapping(const common::String& line) {
    common::Matcher matcher = getMappingPattern().matcher(line);
    if (!matcher.find()) return;
    auto reference1 = std::make_shared<Reference>(matcher.group(1), matcher.group(2), matcher.group(3));
    auto reference2 = std::make_shared<Reference>(matcher.group(4), matcher.group(5), matcher.group(6));
    mVersification->addMapping(reference1, reference2);
}

const common::Regex& VersificationParser::getBookVersificationPattern() {
    if (!mBookVersificationPattern.isValid()) {
        mBookVersificationPattern = common::Regex::compile(u"(\\d+):(\\d+)");
    }
    return mBookVersificationPattern;
}

const common::Regex& VersificationParser::getMappingPattern() {
    if (!mMappingPattern.isValid()) {
        // The range part is a non-capturing group, so each side yields exactly three groups: "GEN
        // 32:1-32" gives "GEN", "32" and "1-32".
        mMappingPattern = common::Regex::compile(
            u"(\\w+) (\\d+):(\\d+(?:-\\d+)?)\\s*=\\s*(\\w+) (\\d+):(\\d+(?:-\\d+)?)");
    }
    return mMappingPattern;
}

} // namespace rizezivor
