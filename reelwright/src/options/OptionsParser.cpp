/*
 * Turns the argument list into an Options value, or into an exit status once the usage text is
 * written. parseFlags walks the arguments from left to right, looks each name up in one constant
 * table and hands the value to the setter for text or for booleans. The usage text is built from
 * the same table, so a new entry shows there at once, but it also needs its own branch in the
 * matching setter, because the last branch takes whatever name is left. A repeated flag overwrites
 * the earlier value.
 */
#include "reelwright/src/options/OptionsParser.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace reelwright::options {

namespace {

// One entry of the flag table; the name is stored without its dash. The boolean mark decides
// whether the parser may take the next argument as a value.
struct Flag {
    const char* name;
    bool boolean;
    const char* help;
};

// Registered in the order -l, -s, -f, -v, -t, -o, -td, -ov; the usage lists them by name.
constexpr std::array<Flag, 8> kFlags{{
    {"l", true, "(boolean): Low Quality, include to generate a lower quality video (480p instead of 720p)"},
    {"s", true, "(boolean): Save Temporaries, include to save temporary files generated during video process)"},
    {"f", true, "(boolean): Fadetype, include to use the non-xfade default transitions for video"},
    {"v", true, "(boolean): Verbose, include to increase the verbosity of the feedback provided"},
    {"t", false,
     "[filepath]: Template Name, specify a template to use (if not included searches current folder for template)"},
    {"o", false, "[filepath]: Output Location, specify where to store final result (default is current directory)"},
    {"td", false,
     "[filepath]: Temporary Directory, used to specify a location to store the temporary files used in video "
     "production (default is OS' temp folder/reelwright-*)"},
    {"ov", false, "[filepath]: Overlay Video, specify test video location to create overlay video"},
}};

// Compares the whole name, case included, so "T" does not find "t". The pointer goes into the
// constant table and stays valid; null means an unknown flag.
const Flag* findFlag(const std::string& name) {
    for (const auto& flag : kFlags) {
        if (name == flag.name) {
            return &flag;
        }
    }
    return nullptr;
}

/// A value in double quotes with backslash escapes, as the error lines show it.
std::string quotedValue(const std::string& value) {
    std::string text = "\"";
    // Read as unsigned so that the bytes of a UTF-8 character, 0x80 and up, do not turn negative
    // and fall under the control character test; they are copied unchanged.
    for (unsigned char c : value) {
        if (c == '"' || c == '\\') {
            text += '\\';
            text += static_cast<char>(c);
        } else if (c == '\n') {
            text += "\\n";
        } else if (c == '\t') {
            text += "\\t";
        } else if (c < 0x20 || c == 0x7f) {
            // Holds a backslash, an x, two digits and the terminator: byte 27 becomes \x1b, five
            // bytes with the end.
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            text += hex;
        } else {
            text += static_cast<char>(c);
        }
    }
    return text + "\"";
}

// Accepts just these spellings. Anything else gives nullopt, including "yes", "tRUE" and the empty
// value of "-l=".
std::optional<bool> parseBool(const std::string& value) {
    static const std::array<const char*, 6> yes{"1", "t", "T", "TRUE", "true", "True"};
    static const std::array<const char*, 6> no{"0", "f", "F", "FALSE", "false", "False"};
    for (const char* text : yes) {
        if (value == text) {
            return true;
        }
    }
    for (const char* text : no) {
        if (value == text) {
            return false;
        }
    }
    return std::nullopt;
}

void setText(Options& options, const std::string& name, const std::string& value) {
    common::String text = common::String::fromUtf8(value);
    if (name == "t") {
        options.templatePath = text;
    } else if (name == "o") {
        options.outputFolder = text;
    } else if (name == "td") {
        options.temporaryFolder = text;
    } else {
        // Reached for "ov" alone, since the caller has already found the name in the table and
        // seen that it takes text.
        options.overlayVideo = text;
    }
}

void setBool(Options& options, const std::string& name, bool value) {
    if (name == "l") {
        options.lowQuality = value;
    } else if (name == "s") {
        options.saveTemporaries = value;
    } else if (name == "f") {
        options.oldFade = value;
    } else {
        options.verbose = value;
    }
}

} // namespace

std::string OptionsParser::usage(const std::string& programPath) {
    std::vector<const Flag*> sorted;
    for (const auto& flag : kFlags) {
        sorted.push_back(&flag);
    }
    // The names are compared as strings because comparing the pointers would order addresses. The
    // result is f, l, o, ov, s, t, td, v.
    std::sort(sorted.begin(), sorted.end(),
              [](const Flag* a, const Flag* b) { return std::string(a->name) < std::string(b->name); });
    std::string text = "Usage of " + programPath + ":\n";
    for (const Flag* flag : sorted) {
        std::string entry = std::string("  -") + flag->name;
        // The added word also pushes the entry past the four-character limit below: "  -l" has 4
        // characters and keeps its help beside it, "  -o string" has 11 and does not.
        if (!flag->boolean) {
            entry += " string";
        }
        // A short entry (a one-letter boolean) keeps its help on the same line.
        entry += entry.size() <= 4 ? "\t" : "\n    \t";
        text += entry + flag->help + "\n";
    }
    return text;
}

ParseResult OptionsParser::parseFlags(const std::vector<std::string>& arguments, const std::string& programPath,
                                      std::ostream& err) {
    Options options;
    // Writes the message and the usage, then builds the result with status 2. It does not leave
    // parseFlags by itself, so each caller has to return what it gives.
    auto fail = [&](const std::string& message) {
        err << message << '\n' << usage(programPath);
        return ParseResult{std::nullopt, 2};
    };
    for (std::size_t index = 0; index < arguments.size();) {
        const std::string& argument = arguments[index];
        // A lone "-" and an empty argument end the flags just as a plain word does.
        if (argument.size() < 2 || argument[0] != '-') {
            break;
        }
        std::size_t dashes = argument[1] == '-' ? 2 : 1;
        if (dashes == 2 && argument.size() == 2) {
            break;
        }
        std::string name = argument.substr(dashes);
        // Rejects "---x" and "-=x", and ensures that the name has a first character that is not
        // "=".
        if (name.empty() || name[0] == '-' || name[0] == '=') {
            return fail("bad flag syntax: " + argument);
        }
        // Moves on before the value is looked for, so that index already points at the argument
        // that may hold it.
        ++index;
        bool hasValue = false;
        std::string value;
        // The first "=" splits the name from the value, so "-o=a=b" gives the name "o" and the
        // value "a=b".
        if (std::size_t equals = name.find('=', 1); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name = name.substr(0, equals);
            hasValue = true;
        }
        const Flag* flag = findFlag(name);
        if (flag == nullptr) {
            // Asked only after the table lookup has failed, so a flag added under the name "h" or
            // "help" would take precedence over the help request.
            if (name == "help" || name == "h") {
                err << usage(programPath);
                return ParseResult{std::nullopt, 0};
            }
            return fail("flag provided but not defined: -" + name);
        }
        if (flag->boolean) {
            // A boolean never takes the next argument: "-l false" turns low quality on, and
            // parsing then stops at "false". Turning it off needs "-l=false".
            std::optional<bool> set = hasValue ? parseBool(value) : std::optional<bool>(true);
            if (!set) {
                return fail("invalid boolean value " + quotedValue(value) + " for -" + name + ": parse error");
            }
            setBool(options, name, *set);
            continue;
        }
        // The next argument is taken whatever it looks like, so "-t -l" makes "-l" the template
        // path. "-t=" already has a value, the empty one, and takes nothing more.
        if (!hasValue && index < arguments.size()) {
            value = arguments[index++];
            hasValue = true;
        }
        if (!hasValue) {
            return fail("flag needs an argument: -" + name);
        }
        setText(options, name, value);
    }
    return ParseResult{options, 0};
}

} // namespace reelwright::options
