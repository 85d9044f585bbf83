/*
 * Checks the command line parser through its three outcomes: filled options, a help request, and
 * an error with its message. The parse helper runs parseFlags with a fixed program path and a
 * string stream, so the error text can be compared exactly. When parsing does not succeed the
 * options are empty and the exit status tells help (0) from a mistake (2).
 */
#include "reelwright/src/options/OptionsParser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace reelwright::options {
namespace {

// Compared character by character, tabs included, both on its own and after the error messages, so
// a change to any flag's text must be made here too.
const char* const kUsage =
    "Usage of /usr/bin/reelwright:\n"
    "  -f\t(boolean): Fadetype, include to use the non-xfade default transitions for video\n"
    "  -l\t(boolean): Low Quality, include to generate a lower quality video (480p instead of 720p)\n"
    "  -o string\n"
    "    \t[filepath]: Output Location, specify where to store final result (default is current directory)\n"
    "  -ov string\n"
    "    \t[filepath]: Overlay Video, specify test video location to create overlay video\n"
    "  -s\t(boolean): Save Temporaries, include to save temporary files generated during video process)\n"
    "  -t string\n"
    "    \t[filepath]: Template Name, specify a template to use (if not included searches current folder for "
    "template)\n"
    "  -td string\n"
    "    \t[filepath]: Temporary Directory, used to specify a location to store the temporary files used in video "
    "production (default is OS' temp folder/reelwright-*)\n"
    "  -v\t(boolean): Verbose, include to increase the verbosity of the feedback provided\n";

// The program path must match the first line of kUsage, since the usage text is built from it.
ParseResult parse(const std::vector<std::string>& arguments, std::string& err) {
    std::ostringstream stream;
    ParseResult result = OptionsParser::parseFlags(arguments, "/usr/bin/reelwright", stream);
    err = stream.str();
    return result;
}

TEST(OptionsParserTest, UsageTextIsExact) {
    EXPECT_EQ(OptionsParser::usage("/usr/bin/reelwright"), kUsage);
}

TEST(OptionsParserTest, FlagErrorsAndHelpEndWithTheUsage) {
    struct Case {
        std::vector<std::string> arguments;
        std::string firstLine; // empty: the usage alone
        int status;
    };
    // An unknown flag is reported with one dash and without its value, so "--nope=1" becomes
    // "-nope", and the valid "-v" before it does not save the run.
    const Case cases[] = {
        {{"-h"}, "", 0},
        {{"--help"}, "", 0},
        {{"-x"}, "flag provided but not defined: -x", 2},
        {{"-v", "--nope=1"}, "flag provided but not defined: -nope", 2},
        {{"-t"}, "flag needs an argument: -t", 2},
        {{"-l=yes"}, "invalid boolean value \"yes\" for -l: parse error", 2},
        {{"---t", "a"}, "bad flag syntax: ---t", 2},
        {{"-=x"}, "bad flag syntax: -=x", 2},
    };
    for (const auto& c : cases) {
        std::string err;
        ParseResult result = parse(c.arguments, err);
        EXPECT_FALSE(result.options) << c.arguments[0];
        EXPECT_EQ(result.exitStatus, c.status) << c.arguments[0];
        std::string expected = c.firstLine.empty() ? std::string(kUsage) : c.firstLine + "\n" + kUsage;
        EXPECT_EQ(err, expected) << c.arguments[0];
    }
}

TEST(OptionsParserTest, ValuesInEveryForm) {
    std::string err;
    // "-td=" gives an empty text rather than an error, and booleans accept "false", "T" and "1"
    // after the equals sign. "rest" is no flag and ends the parsing, so the unknown "-x" behind it
    // is not reported.
    ParseResult result = parse({"--t=a b.slideshow", "-o", "-out", "-td=", "--ov", "ref.mp4", "-l", "-s=false",
                                "--f=T", "-v=1", "rest", "-x"},
                               err);
    // An ASSERT, so the test ends here instead of dereferencing empty options.
    ASSERT_TRUE(result.options) << err;
    const Options& o = *result.options;
    EXPECT_EQ(o.templatePath, u"a b.slideshow");
    // A text flag takes the next argument even when it starts with a dash.
    EXPECT_EQ(o.outputFolder, u"-out");
    EXPECT_EQ(o.temporaryFolder, u"");
    EXPECT_EQ(o.overlayVideo, u"ref.mp4");
    EXPECT_TRUE(o.lowQuality);
    EXPECT_FALSE(o.saveTemporaries);
    EXPECT_TRUE(o.oldFade);
    EXPECT_TRUE(o.verbose);
    EXPECT_EQ(err, "");
}

TEST(OptionsParserTest, ParsingStopsAtTheFirstNonFlagAndAfterTwoDashes) {
    // "-bogus" would be an error if it were parsed, so an empty error text proves that parsing
    // stopped. A single dash counts as a plain argument, like "story".
    for (const auto& arguments : std::vector<std::vector<std::string>>{{"-v", "story", "-bogus"},
                                                                        {"-v", "--", "-bogus"},
                                                                        {"-v", "-", "-bogus"}}) {
        std::string err;
        ParseResult result = parse(arguments, err);
        ASSERT_TRUE(result.options) << arguments[1];
        EXPECT_TRUE(result.options->verbose);
        EXPECT_EQ(err, "");
    }
}

} // namespace
} // namespace reelwright::options
