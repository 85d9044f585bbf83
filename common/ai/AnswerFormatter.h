#pragma once

#include "common/text/String.h"

#include <string>
#include <vector>

namespace common {

/// Turns the markdown of an AI answer into the HTML fragment of the answer area, and a piece
/// of a streamed answer into the page call that shows the answer so far.
///
/// Answers are outside text: every character of the answer is escaped, and the fragment holds
/// only the elements div, hr, ul, li, b and i with the "assistant-response-..." classes. A
/// subset of markdown is read: headings, rules, quotes, nested bullet lists, bold and italic;
/// everything else (numbered lists, code, tables, links) is a paragraph of plain text. Static
/// and thread-safe.
class AnswerFormatter {
public:
    /// The piece that ends a streamed answer.
    static const String DONE;

    /// The whole answer as the fragment of the answer area; null counts as empty.
    static String formatMarkdownAsHtml(const String& markdown);
    /// Bold ("**") and italic ("*") of one line; the rest escaped.
    static String formatInlineMarkdown(const String& text);
    /// The text escaped for HTML (entities in it decoded first, so none is escaped twice); a
    /// no-break space before "?", "!" and ":" keeps those marks from starting a line.
    static String escapeTextForHtml(const String& text);
    /// The text fit to stand between the double quotes of a script string.
    static String encodeForJavaScript(const String& text);
    /// The text member "message" of the body's "error" object; "" without a JSON object, null
    /// for an "error" object without a text "message".
    static String getErrorMessageFromResponseBody(const String& body);

    /// 1 to 6 for a heading line ("#" to "######" followed by white space or the end), else 0.
    static int getHeadingLevel(std::u16string_view line);
    /// Three or more of one of "-", "*", "_" and nothing else but spaces and tabs.
    static bool isHorizontalRule(std::u16string_view line);
    /// "-", "+" or "*" followed by white space.
    static bool isBulletLine(std::u16string_view line);
    /// The leading spaces (1 each) and tabs (4 each).
    static int getLeadingIndent(std::u16string_view line);
    /// The white space of the line tests (no-break spaces are not white space).
    static bool isWhiteSpace(char16_t c) noexcept;

    /// Adds the HTML of one line of an answer (its line end left off) to what the lines before
    /// it made; `indents` holds the lists they left open, and the line leaves its own there.
    static void appendMarkdownLine(std::u16string& out, std::vector<int>& indents, std::u16string_view line);
    /// Closes the lists left open.
    static void closeAllLists(std::u16string& out, std::vector<int>& indents);

private:
    static void appendListItem(std::u16string& out, std::vector<int>& indents, int indent, std::u16string_view item);
    static void appendInline(std::u16string& out, std::u16string_view text);
    static void appendEscaped(std::u16string& out, std::u16string_view text);
};

} // namespace common
