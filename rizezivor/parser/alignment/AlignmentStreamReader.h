#pragma once

#include "common/text/String.h"
#include "rizezivor/parser/alignment/AlignmentRecords.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace rizezivor {

/// Reads a word-alignment document without the JSON tree of the whole text: the root and each
/// group are read as small skeletons without their groups and records, and each record is read
/// on its own and dropped, so memory follows the records made, not the text. Takes only strict
/// JSON whose root is an object and whose root and group objects name "groups" and "records"
/// at most once and without escapes; for any other text it gives none, and the caller reads
/// the text with the lenient JSON tree. Where it gives a document, that document equals the
/// tree's reading.
class AlignmentStreamReader {
public:
    explicit AlignmentStreamReader(std::u16string_view text) noexcept : mText(text) {}

    std::optional<AlignmentDocument> read();

private:
    /// A token array of plain texts: their views in order.
    using Texts = std::vector<std::u16string_view>;

    /// What a member's reader did: read its value, left it to be skipped, or failed.
    enum class MemberRead { read, skipped, failed };

    /// The members of an object whose "{" was taken, each key given to readMember.
    template <class ReadMember>
    bool readMembers(ReadMember&& readMember);
    /// The value of a "source" or "target" key into its side's texts, once each.
    MemberRead readSides(std::u16string_view key, Texts& source, Texts& target, bool& seenSource, bool& seenTarget);
    /// An array at the cursor whose objects readObject reads; other values are skipped.
    template <class ReadObject>
    bool readArrayOfObjects(ReadObject&& readObject);
    bool readGroups(std::vector<AlignmentGroup>& groups);
    bool readGroup(AlignmentGroup& group);
    bool readRecords(std::vector<AlignmentRecord>& records);
    bool readRecord(std::vector<AlignmentRecord>& records);
    /// The common record shape (token arrays of plain texts, a meta block with secondary
    /// arrays) read straight into a record; false, with the position anywhere, otherwise.
    bool readPlainRecord(AlignmentRecord& record);
    bool readPlainMeta(Texts& secondarySource, Texts& secondaryTarget);
    bool readPlainSecondary(Texts& source, Texts& target, bool& seenSource, bool& seenTarget);
    bool readPlainTexts(Texts& texts);
    /// Passes over one strict JSON value, nested to any depth.
    bool skipValue();
    bool skipScalar();
    bool skipNumber();
    /// Passes over a quoted text from its opening mark; gives its inside and whether it holds
    /// a backslash. A backslash and the character after it stay together, as the tree reader
    /// takes them.
    bool readString(std::u16string_view& inside, bool& escaped);
    /// A member name and its colon; false unless the name is a plain text.
    bool readPlainKey(std::u16string_view& key);
    /// After a member or element: true at the closing mark (taken), or after a comma.
    bool nextMember(char16_t close, bool& closed);
    void skipWhitespace() noexcept;
    bool take(char16_t c) noexcept;
    bool at(char16_t c) const noexcept { return mPos < mText.size() && mText[mPos] == c; }

    std::u16string_view mText;
    std::size_t mPos = 0;
};

} // namespace rizezivor
