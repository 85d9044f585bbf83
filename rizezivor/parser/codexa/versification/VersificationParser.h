#pragma once

#include "common/text/Regex.h"
#include "common/text/String.h"

#include <memory>

namespace rizezivor {

class Versification;

/// Reader of the editor's versification text into a `Versification`.
///
/// Lines are taken as given (the caller splits the file): a line starting with "#" is a
/// comment, a line holding "=" maps verses of this versification (left) to the original
/// one (right), and any other line lists a book's chapters as "BOOK 1:31 2:25 ...".
/// Lines that fit no form are skipped without a message.
class VersificationParser {
public:
    explicit VersificationParser(std::shared_ptr<Versification> versification)
        : mVersification(std::move(versification)) {}

    void parse(const common::StringList& lines);
    /// A book line: a new chapter table for the book id before the first space.
    void addBookVersification(const common::String& line);
    /// A mapping line: the first "BOOK c:v[-w] = BOOK c:v[-w]" in it, filed under the left book.
    void addMapping(const common::String& line);

    /// "(\d+):(\d+)": one chapter and its last verse.
    const common::Regex& getBookVersificationPattern();
    /// Both sides of a mapping line, each book id, chapter and verse or verse range.
    const common::Regex& getMappingPattern();

private:
    std::shared_ptr<Versification> mVersification;
    common::Regex mBookVersificationPattern;
    common::Regex mMappingPattern;
};

} // namespace rizezivor
