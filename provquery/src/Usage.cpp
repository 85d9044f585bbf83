/*
 * Builds the usage text as one string, with the escapes put in whether or not the output is a
 * terminal. The program's path is repeated wherever a command line is shown, and the examples come
 * from a small table, so a new one needs a new row and nothing else.
 */
#include "provquery/src/Usage.h"

namespace provquery {

namespace {

// The closing escape resets all attributes and not just bold, so styled pieces are set side by
// side and not inside each other.
std::string bold(const std::string& text) {
    return "\x1b[1m" + text + "\x1b[0m";
}

std::string underlined(const std::string& text) {
    return "\x1b[4m" + text + "\x1b[0m";
}

} // namespace

std::string usageText(const std::string& program) {
    const std::string dash = "\u2013";
    std::string text;
    text += bold(program) + " -- mobileprovision files querying tool.\n";
    text += "\n";
    text += bold("USAGE") + "\n";
    text += bold(program) + " " + bold("-f") + " " + underlined("fileName") + " [" + bold("-o") + " " +
            underlined("option") + "]\n";
    text += "\n";
    text += bold("OPTIONS") + "\n";
    text += "    " + bold("type") + " " + dash + " prints mobileprovision profile type (debug, ad-hoc, enterprise, appstore)\n";
    text += "    " + bold("appid") + " " + dash + " prints application identifier\n";
    text += "    " + bold("group") + " " + dash + " prints the app group\n";
    text += "Will print raw provision's plist if option is not specified.\n";
    text += "You can also use " + bold("key path") + " as an option.\n";
    text += "\n";
    text += bold("EXAMPLES") + "\n";
    struct Example {
        const char* option;
        const char* says;
    };
    const Example examples[] = {{"type", "Prints profile type"},
                                {"UUID", "Prints profile UUID"},
                                {"ProvisionedDevices", "Prints provisioned devices UDIDs"},
                                {"Entitlements.get-task-allow", "Prints 0 if profile doesn't allow debugging 1 otherwise"}};
    for (const auto& example : examples) {
        // The address tells the first row from the others, which puts a blank line between
        // examples but none before the first. This needs the loop variable to be a reference,
        // since a copy would have an address of its own.
        if (&example != examples) {
            text += "\n";
        }
        text += program + " -f test.mobileprovision -o " + example.option + "\n";
        text += std::string("    ") + example.says + "\n";
    }
    text += "\n";
    text += "The profile's signature is not checked: its content is read as it is.\n";
    return text;
}

} // namespace provquery
