#include "common/ai/StreamedAnswerHtml.h"

#include "common/ai/AnswerFormatter.h"

namespace common {

void StreamedAnswerHtml::clear() {
    mSettled.clear();
    mOpen.clear();
    mIndents.clear();
    mLine.clear();
    mScanFrom = 0;
    mEmpty = true;
    ++mGeneration;
}

void StreamedAnswerHtml::append(const String& piece) {
    if (piece.isNull() || piece.isEmpty()) return;
    mEmpty = false;
    mLine += piece.view();
    takeCompleteLines();
}

void StreamedAnswerHtml::takeCompleteLines() {
    const std::u16string_view text = mLine;
    std::size_t start = 0;
    std::size_t scan = mScanFrom;
    // Line ends as the whole-answer formatter reads them: "\r\n", "\r" and "\n".
    for (std::size_t end; (end = text.find_first_of(u"\r\n", scan)) != std::u16string_view::npos;) {
        std::size_t next = end + 1;
        if (text[end] == u'\r') {
            if (next == text.size()) {
                scan = end;
                break;
            }
            if (text[next] == u'\n') ++next;
        }
        AnswerFormatter::appendMarkdownLine(mOpen, mIndents, text.substr(start, end - start));
        // With no list left open, nothing a later line adds changes these blocks.
        if (mIndents.empty()) {
            mSettled += mOpen;
            mOpen.clear();
        }
        start = next;
        scan = next;
    }
    // Only text not searched before is searched again: a long line costs its length once.
    mScanFrom = (scan < text.size() && text[scan] == u'\r' ? scan : text.size()) - start;
    mLine.erase(0, start);
}

String StreamedAnswerHtml::openHtml() const {
    const String tail = openTailHtml();
    std::u16string out;
    out.reserve(mOpen.size() + tail.view().size());
    out += mOpen;
    out += tail.view();
    return String(std::move(out));
}

String StreamedAnswerHtml::openTailHtml() const {
    std::u16string out;
    std::vector<int> indents = mIndents;
    std::u16string_view line = mLine;
    if (line.ends_with(u'\r')) line.remove_suffix(1);
    AnswerFormatter::appendMarkdownLine(out, indents, line);
    AnswerFormatter::closeAllLists(out, indents);
    return String(std::move(out));
}

String StreamedAnswerHtml::completeHtmlFrom(std::size_t from) const {
    std::u16string out;
    if (from < mSettled.size()) {
        out.reserve(mSettled.size() - from + mOpen.size());
        out.append(mSettled, from);
        out += mOpen;
    } else if (from - mSettled.size() < mOpen.size()) {
        out.assign(mOpen, from - mSettled.size());
    }
    return String(std::move(out));
}

String StreamedAnswerHtml::html() const {
    const String open = openHtml();
    std::u16string out;
    out.reserve(mSettled.size() + open.view().size());
    out += mSettled;
    out += open.view();
    return String(std::move(out));
}

} // namespace common
