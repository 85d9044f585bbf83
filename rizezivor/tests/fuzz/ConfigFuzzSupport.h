#pragma once

// What the fuzz targets of the app definition's areas share: two libraries reused for the whole
// run (making one is slow), reading bytes into them, and the round-trip check of the sections
// that an area writes.
#include "common/lang/Create.h"
#include "common/text/String.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/parser/config/ConfigParser.h"
#include "rizezivor/writer/RizezivorConfigWriter.h"

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <sstream>
#include <string>

namespace configfuzz {

using rizezivor::AppLibrary;
using rizezivor::RizezivorConfigWriter;

inline void require(bool condition) {
    if (!condition) std::abort();
}

/// Library 0 reads the input, library 1 what was written of it; each is reset by the target
/// in the sections it checks before use.
inline std::shared_ptr<AppLibrary> reusedLibrary(int which) {
    static const std::shared_ptr<AppLibrary> made[] = {
        common::create<AppLibrary>(common::TomewrightProgram::QELMO),
        common::create<AppLibrary>(common::TomewrightProgram::QELMO)};
    return made[which];
}

inline bool read(const std::shared_ptr<AppLibrary>& library, const std::string& bytes) {
    rizezivor::ConfigParser parser;
    parser.setLibrary(library);
    std::istringstream input(bytes);
    parser.setInputStream(input);
    const bool ok = parser.parse();
    require(ok || !parser.getErrorMessage().isNull()); // a failure always says why
    return ok;
}

inline std::string write(const std::shared_ptr<AppLibrary>& library, int target) {
    return RizezivorConfigWriter(library, u"", nullptr).getConfigXml(false, target).toUtf8();
}

/// The elements of the given names in a written file, in file order; with skipEmpty, elements
/// with nothing between their tags are left out (they read back as nothing).
inline std::string sections(const std::string& text, std::initializer_list<const char*> names, bool skipEmpty) {
    std::string found;
    for (const char* name : names) {
        std::string start = std::string("<") + name;
        std::string end = std::string("</") + name + ">";
        for (std::size_t at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
            char next = at + start.size() < text.size() ? text[at + start.size()] : '\0';
            if (next != '>' && next != ' ') continue;
            std::size_t stop = text.find(end, at);
            if (stop == std::string::npos) break;
            std::size_t content = text.find('>', at) + 1;
            if (skipEmpty && text.find_first_not_of(" \r\n", content) == stop) continue;
            found += text.substr(at, stop + end.size() - at);
        }
    }
    return found;
}

/// Reads the body inside an app-definition root, writes it in both forms and requires that the
/// named sections read back to the same text. A broken document skips the end-of-document
/// steps, so what it left is compared after one complete read, which runs them.
inline void checkSectionsRoundTrip(const std::uint8_t* data, std::size_t size, void (*reset)(AppLibrary&),
                                   std::initializer_list<const char*> names, bool skipEmpty = false) {
    auto input = reusedLibrary(0);
    reset(*input);
    std::string body(reinterpret_cast<const char*>(data), size);
    const bool complete = read(input, "<app-definition type=\"QELMO\">" + body + "</app-definition>");
    for (int target : {RizezivorConfigWriter::FOR_APP, RizezivorConfigWriter::FOR_TOMEWRIGHT}) {
        std::string written = write(input, target);
        if (!complete) {
            auto settled = reusedLibrary(1);
            reset(*settled);
            require(read(settled, written));
            written = write(settled, target);
        }
        auto copy = reusedLibrary(1);
        reset(*copy);
        require(read(copy, written));
        require(sections(write(copy, target), names, skipEmpty) == sections(written, names, skipEmpty));
    }
}

} // namespace configfuzz
