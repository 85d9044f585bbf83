#include "rizezivor/writer/display/PageScript.h"

#include "common/writer/BaseWriter.h"
#include "rizezivor/tables/pageScriptAnnotationList.h"
#include "rizezivor/tables/pageScriptCollapsible.h"
#include "rizezivor/tables/pageScriptContents.h"
#include "rizezivor/tables/pageScriptDownloads.h"
#include "rizezivor/tables/pageScriptHistory.h"
#include "rizezivor/tables/pageScriptFade.h"
#include "rizezivor/tables/pageScriptLongPress.h"
#include "rizezivor/tables/pageScriptOpenEntry.h"
#include "rizezivor/tables/pageScriptOnClickText.h"
#include "rizezivor/tables/pageScriptPlanButtons.h"
#include "rizezivor/tables/pageScriptSelection.h"
#include "rizezivor/tables/pageScriptVideo.h"

namespace rizezivor {

using common::String;

PageScript::PageScript(std::string_view utf8) {
    const String text = String::fromUtf8(utf8);
    bool inHeader = true;
    int start = 0;
    while (start <= text.length()) {
        int end = text.indexOf(u'\n', start);
        if (end < 0) end = text.length();
        String line = text.substring(start, end);
        if (line.endsWith(u"\r")) line = line.substring(0, line.length() - 1);
        start = end + 1;
        if (inHeader && line.startsWith(u"//")) continue;
        inHeader = false;
        mLines.push_back(std::move(line));
    }
    while (!mLines.empty() && mLines.back().isEmpty()) mLines.pop_back();
}

void PageScript::appendTo(String& sb) const {
    for (const String& line : mLines) {
        sb += line;
        sb += common::BaseWriter::NEWLINE;
    }
}

void PageScript::appendTo(String& sb, const String& placeholder, const String& value) const {
    for (const String& line : mLines) {
        sb += line.contains(placeholder) ? line.replace(placeholder, value) : line;
        sb += common::BaseWriter::NEWLINE;
    }
}

// Each script is read once, on first use (thread-safe static initialisation).
const PageScript& PageScript::fade() {
    static const PageScript script(tables::pageScriptFade());
    return script;
}

const PageScript& PageScript::video() {
    static const PageScript script(tables::pageScriptVideo());
    return script;
}

const PageScript& PageScript::onClickText() {
    static const PageScript script(tables::pageScriptOnClickText());
    return script;
}

const PageScript& PageScript::longPress() {
    static const PageScript script(tables::pageScriptLongPress());
    return script;
}

const PageScript& PageScript::selection() {
    static const PageScript script(tables::pageScriptSelection());
    return script;
}

const PageScript& PageScript::collapsible() {
    static const PageScript script(tables::pageScriptCollapsible());
    return script;
}

const PageScript& PageScript::planButtons() {
    static const PageScript script(tables::pageScriptPlanButtons());
    return script;
}

const PageScript& PageScript::openEntry() {
    static const PageScript script(tables::pageScriptOpenEntry());
    return script;
}

const PageScript& PageScript::annotationList() {
    static const PageScript script(tables::pageScriptAnnotationList());
    return script;
}

const PageScript& PageScript::history() {
    static const PageScript script(tables::pageScriptHistory());
    return script;
}

const PageScript& PageScript::downloads() {
    static const PageScript script(tables::pageScriptDownloads());
    return script;
}

const PageScript& PageScript::contents() {
    static const PageScript script(tables::pageScriptContents());
    return script;
}

} // namespace rizezivor
