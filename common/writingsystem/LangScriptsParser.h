#pragma once

#include "common/text/String.h"
#include "common/writingsystem/LangScripts.h"

#include <memory>

namespace common {

/// Fills a script list from the lines of the ISO 15924 code file (semicolon-separated: code,
/// number, English name, French name, then columns that are not read).
class LangScriptsParser {
public:
    LangScriptsParser() = default;

    const std::shared_ptr<LangScripts>& getLangScripts() const { return mLangScripts; }
    void setLangScripts(std::shared_ptr<LangScripts> langScripts) { mLangScripts = std::move(langScripts); }

    /// Empties the list and adds one script per code line, in line order. Comment lines ("#")
    /// and lines that are not code lines are skipped. A NullPointerException when no list is set.
    void readFromLines(const StringList& lines);

private:
    std::shared_ptr<LangScripts> mLangScripts;
};

} // namespace common
