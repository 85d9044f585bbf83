// Profiles made here: a self-signed certificate from openssl req, property lists written by
// Python's plistlib in XML and binary form for the four kinds of profile, signed with openssl cms
// and with openssl smime; the program run on each.
#include "provquery/src/ProfileDecoder.h"
#include "provquery/src/PropertyList.h"
#include "provquery/src/Query.h"
#include "provquery/src/Usage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program. It is handed to posix_spawnp, so
// the programs started here see the test's own environment, PATH included.
extern char** environ;

namespace provquery {
namespace {

namespace fs = std::filesystem;

// The four kinds; "ABC" also stands later in the identifier, followed by a point.
const char* const kMakePlists = R"(
import datetime, plistlib, struct, sys
out = sys.argv[1]
def profile(devices, allow, all_devices):
    p = {"UUID": "5A1C3F00-0000-4000-8000-00000000ABCD", "Name": "Sample Reader",
         "ApplicationIdentifierPrefix": ["ABC", "XYZ"],
         "CreationDate": datetime.datetime(2026, 1, 2, 3, 4, 5),
         "DeveloperCertificates": [bytes(range(1, 10))], "Version": 1, "TimeToLive": -7, "Ratio": 0.25,
         "Entitlements": {"application-identifier": "ABC.org.ABC.reader", "get-task-allow": allow,
                          "com.apple.security.application-groups": ["group.org.sample", "group.org.other"],
                          "keychain-access-groups": []}}
    if devices:
        p["ProvisionedDevices"] = ["00008030-001A", "00008030-002B", "00008030-003C"]
    if all_devices:
        p["ProvisionsAllDevices"] = True
    return p
kinds = {"debug": profile(True, True, False), "adhoc": profile(True, False, False),
         "enterprise": profile(False, False, True), "appstore": profile(False, False, False)}
for name, p in kinds.items():
    open(f"{out}/{name}.xml", "wb").write(plistlib.dumps(p))
    open(f"{out}/{name}.bin", "wb").write(plistlib.dumps(p, fmt=plistlib.FMT_BINARY))
open(f"{out}/zero.xml", "wb").write(plistlib.dumps({"UUID": "ABCD"}).replace(b"ABCD", b"AB\0CD"))
open(f"{out}/nogroup.xml", "wb").write(plistlib.dumps({"Entitlements": {}, "ApplicationIdentifierPrefix": []}))
# Lists whose XML form could not read back to what the tool answers.
def binary(name, p, patch=None):
    data = plistlib.dumps(p, fmt=plistlib.FMT_BINARY)
    open(f"{out}/{name}.bin", "wb").write(data.replace(*patch) if patch else data)
binary("zero-short", {"UUID": "A\0", "Name": "n"})
binary("zero-ascii", {"UUID": "ABCDEFGHIJKLMNOP\0QRSTUVWXYZ"})
binary("zero-utf16", {"UUID": "\u00e9\0x"})
binary("zero-key", {"UU\0D": "k", "Name": "n"})
binary("control", {"Entitlements": {"note": "a\x01b"}})
binary("ffff", {"UUID": "a\uffffb"})
binary("twice", {"UUID": "first", "UUIE": "second"}, (b"UUIE", b"UUID"))
binary("uid", {"UUID": "u", "Ref": plistlib.UID(7), "Late": datetime.datetime(2100, 1, 2, 3, 4, 5)})
binary("far-date", {"UUID": "u", "When": datetime.datetime(2100, 1, 1)},
       (struct.pack(">d", 3124137600.0), struct.pack(">d", 1e300)))
binary("twice-deep", {"Entitlements": {"get-task-allow": True, "get-task-allox": False}},
       (b"get-task-allox", b"get-task-allow"))
xml = plistlib.dumps({"UUID": "first", "Name": "n"})
open(f"{out}/comment.xml", "wb").write(xml.replace(b"<dict>", b"<dict><!-- a -- b -->"))
open(f"{out}/raw-control.xml", "wb").write(xml.replace(b"first", b"fi\x01rst"))
open(f"{out}/junk.xml", "wb").write(xml + b"<junk")
# Named twice in XML: the reader keeps the last, and so does every reader of the printed text.
open(f"{out}/twice.xml", "wb").write(xml.replace(b"</dict>", b"<key>UUID</key><string>second</string></dict>"))
)";

// What a finished program left behind. The status stays -1 when the program could not be started
// or was ended by a signal, and so differs from any exit status a test expects.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Binary mode keeps the bytes as they are, which the comparisons with signed content need. A file
// that cannot be opened gives an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Makes one folder of signed profiles for the whole suite and runs the built program on them as a
// process of its own, so that its status and both output streams are checked as a caller sees
// them. The tests share the folder and write further files into it, under names that must not
// clash with the ones made here. It needs openssl and python3, and some tests need plistutil too.
class ProvqueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::string pattern = (fs::temp_directory_path() / "provquery-test-XXXXXX").string();
        // mkdtemp writes the name it chose over the X's in the string's own buffer, so `pattern`
        // holds the real path afterwards. The folder must be set before the first tool() call,
        // because at() builds its paths on it.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        sFolder = pattern;
        tool({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
              "-keyout", at("key.pem"), "-out", at("cert.pem"), "-subj", "/CN=Sample Publisher", "-days", "2"});
        // After "-c" and the script, the next argument reaches Python as sys.argv[1], which the
        // script takes as its output folder.
        tool({"python3", "-c", kMakePlists, sFolder});
        for (const char* kind : {"debug", "adhoc", "enterprise", "appstore"}) {
            for (const char* form : {"xml", "bin"}) {
                std::string plist = at(std::string(kind) + "." + form);
                for (const char* signer : {"cms", "smime"}) {
                    // -nodetach keeps the property list inside the signed message, where the
                    // program looks for it. -binary stops openssl from turning line ends into CR
                    // LF, without which the raw XML would not compare equal byte for byte. Four
                    // kinds, two forms and two signing commands give 16 profiles.
                    tool({"openssl", signer, "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", plist,
                          "-signer", at("cert.pem"), "-inkey", at("key.pem"), "-out",
                          profile(kind, form, signer)});
                }
            }
        }
        for (const char* name : {"nogroup.xml", "zero.xml", "zero-short.bin", "zero-ascii.bin", "zero-utf16.bin",
                                 "zero-key.bin", "control.bin", "ffff.bin", "twice.bin", "twice-deep.bin", "comment.xml",
                                 "raw-control.xml", "junk.xml", "twice.xml", "uid.bin", "far-date.bin"}) {
            // The new ending is added to the full name, so "zero.xml" becomes
            // "zero.xml.mobileprovision"; the tests ask for these files by that longer name.
            tool({"openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", at(name), "-signer",
                  at("cert.pem"), "-inkey", at("key.pem"), "-out", at(std::string(name) + ".mobileprovision")});
        }
        // A signed message over text that is no property list.
        std::ofstream(at("text.txt")) << "just some words, no property list\n";
        // The temporary stream above is closed at the end of its own statement, so the text is
        // complete on disk before openssl reads it.
        tool({"openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", at("text.txt"), "-signer",
              at("cert.pem"), "-inkey", at("key.pem"), "-out", at("text.mobileprovision")});
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        // The form with an error_code does not throw on a file system error, so a folder that
        // cannot be removed does not fail the suite.
        fs::remove_all(sFolder, ignored);
    }

    static std::string at(const std::string& name) { return sFolder + "/" + name; }
    static std::string profile(const std::string& kind, const std::string& form, const std::string& signer) {
        return at(kind + "-" + form + "-" + signer + ".mobileprovision");
    }

    // Runs one program to its end, with no input and with its output streams sent to two files
    // that are read back afterwards. Every run uses the same two file names and empties them
    // first, so runs must follow one another and not overlap; the Outcome holds its own copy of
    // the text. `command` must hold at least the program's name.
    static Outcome run(const std::vector<std::string>& command) {
        std::string outPath = at("stdout.txt");
        std::string errPath = at("stderr.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // posix_spawnp wants pointers to writable characters, which the const `command` cannot
        // give. The pointers in `argv` lead into these copies, so `copies` must not change or go
        // away before the call is done.
        std::vector<std::string> copies = command;
        std::vector<char*> argv;
        for (auto& text : copies) {
            argv.push_back(text.data());
        }
        // The argument array ends at a null pointer; without it the new program would read past
        // the last argument.
        argv.push_back(nullptr);
        Outcome outcome;
        pid_t pid = 0;
        // A bare name such as "openssl" is looked up in PATH, while a name with a slash is taken
        // as a path. The call returns an error number and not -1, so 0 alone means that there is a
        // child to wait for.
        if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // WEXITSTATUS gives the low eight bits of the child's status: 1001 is 3 * 256 + 233
            // and arrives as 233.
            outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // The files are read after waitpid, when the child has ended and written all it had to
        // write.
        outcome.out = readAll(outPath);
        outcome.err = readAll(errPath);
        return outcome;
    }

    // Runs a command that a test depends on and fails with its error text when it does not end
    // with 0. The ASSERT returns from this function alone, so the caller goes on after a failure.
    // `command` needs at least two words, because the failure message prints the first two.
    static void tool(const std::vector<std::string>& command) {
        Outcome outcome = run(command);
        ASSERT_EQ(outcome.status, 0) << command[0] << " " << command[1] << ": " << outcome.err;
    }

    // An empty option leaves "-o" out altogether, which asks for the raw property list; it does
    // not pass an empty key path.
    static Outcome query(const std::string& file, const std::string& option = "") {
        std::vector<std::string> command{PROVQUERY_PROGRAM, "-f", file};
        if (!option.empty()) {
            command.insert(command.end(), {"-o", option});
        }
        return run(command);
    }

    // Static because SetUpTestSuite fills it before the first fixture object exists, and each test
    // gets a new object.
    static std::string sFolder;
};

std::string ProvqueryTest::sFolder;

// Asks each of the 16 profiles 14 options and then the empty list, 240 runs in all. The expected
// answers do not depend on the form or the signing command, so a difference between XML and binary
// or between cms and smime shows up as a failure.
TEST_F(ProvqueryTest, EveryKindAndFormAnswersEveryQuery) {
    // `type` and `allow` hold whole expected outputs, newline included. `devices` says whether the
    // profile carries the three device identifiers; without them the same query is expected to
    // print nothing.
    struct Kind {
        const char* name;
        const char* type;
        bool devices;
        const char* allow;
    };
    const Kind kinds[] = {{"debug", "debug\n", true, "1\n"},
                          {"adhoc", "ad-hoc\n", true, "0\n"},
                          {"enterprise", "enterprise\n", false, "0\n"},
                          {"appstore", "appstore\n", false, "0\n"}};
    for (const auto& kind : kinds) {
        for (const char* form : {"xml", "bin"}) {
            for (const char* signer : {"cms", "smime"}) {
                std::string file = profile(kind.name, form, signer);
                SCOPED_TRACE(file);
                struct Asked {
                    std::string option;
                    std::string answer;
                };
                // DeveloperCertificates is a list with one data value, the bytes 1 to 9, so its
                // single item is printed in groups of four bytes with no sign of the list around
                // it. The last two rows name keys that do not exist, at the end of a path and at
                // its start: both print nothing and still end with 0.
                const Asked asked[] = {
                    {"type", kind.type},
                    // Only the leading team prefix is removed.
                    {"appid", "org.ABC.reader\n"},
                    {"group", "group.org.sample\n"},
                    {"UUID", "5A1C3F00-0000-4000-8000-00000000ABCD\n"},
                    {"ProvisionedDevices", kind.devices ? "00008030-001A\n00008030-002B\n00008030-003C\n" : ""},
                    {"Entitlements.get-task-allow", kind.allow},
                    {"ApplicationIdentifierPrefix", "ABC\nXYZ\n"},
                    {"Version", "1\n"},
                    {"TimeToLive", "-7\n"},
                    {"Ratio", "0.25\n"},
                    {"CreationDate", "2026-01-02 03:04:05 +0000\n"},
                    {"DeveloperCertificates", "<01020304 05060708 09>\n"},
                    {"Entitlements.nothing", ""},
                    {"Missing.deeper", ""},
                };
                for (const auto& a : asked) {
                    Outcome outcome = query(file, a.option);
                    EXPECT_EQ(outcome.status, 0) << a.option << ": " << outcome.err;
                    EXPECT_EQ(outcome.out, a.answer) << a.option;
                }
                // An empty list is printed in its own form and a newline.
                Outcome empty = query(file, "Entitlements.keychain-access-groups");
                // A missing key would print nothing at all, so the element also shows that the key
                // was found.
                EXPECT_NE(empty.out.find("<array/>"), std::string::npos) << empty.out;
                EXPECT_EQ(empty.out.back(), '\n');
            }
        }
    }
}

// Two kinds are enough here, since the raw text does not depend on the option logic. The XML
// profiles are compared with the very file that was signed, the binary ones with a conversion made
// by another program.
TEST_F(ProvqueryTest, RawPropertyListIsTheContentAsDecoded) {
    for (const char* kind : {"debug", "appstore"}) {
        for (const char* signer : {"cms", "smime"}) {
            // The XML form exactly as signed; the binary form in the XML form plistutil reads.
            Outcome xml = query(profile(kind, "xml", signer));
            EXPECT_EQ(xml.status, 0);
            EXPECT_EQ(xml.out, readAll(at(std::string(kind) + ".xml")));
            Outcome binary = query(profile(kind, "bin", signer));
            // "-o -" sends the converted list to standard output, so run() picks it up like any
            // other answer.
            Outcome reference = run({"plistutil", "-i", at(std::string(kind) + ".bin"), "-o", "-"});
            ASSERT_EQ(reference.status, 0) << reference.err;
            EXPECT_EQ(binary.out, reference.out);
            // A known value is looked for as well, so that two equal but empty outputs could not
            // pass.
            EXPECT_NE(binary.out.find("<string>5A1C3F00-0000-4000-8000-00000000ABCD</string>"), std::string::npos);
        }
    }
}

TEST_F(ProvqueryTest, BadInputsGiveAClearErrorAndStatusOne) {
    // Half of a signed message keeps its valid beginning and loses its end, whatever size openssl
    // gave it.
    std::string profileBytes = readAll(profile("debug", "xml", "cms"));
    std::ofstream(at("truncated.mobileprovision"), std::ios::binary) << profileBytes.substr(0, profileBytes.size() / 2);
    // The file is one byte past the limit, the smallest size that is too large. Its bytes are
    // 0x30, the DER tag of a sequence, so it does not differ from a signed message at the first
    // byte.
    std::ofstream(at("big.mobileprovision"), std::ios::binary)
        << std::string(ProfileDecoder::MaxProfileBytes + 1, '\x30');
    struct Case {
        std::string file;
        std::string option;
        std::string out;
        std::string err;
    };
    // The first seven rows fail before there is a list to ask: files that are no signed message,
    // signed words, a cut and an oversized file, a missing one and a folder. They give the common
    // message on standard output and nothing on standard error. The last two decode well and fail
    // in the query itself, so it is the other way round.
    const Case cases[] = {
        {at("cert.pem"), "type", "Could not decode file.\n", ""},
        {at("debug.xml"), "", "Could not decode file.\n", ""},
        {at("text.mobileprovision"), "UUID", "Could not decode file.\n", ""},
        {at("truncated.mobileprovision"), "", "Could not decode file.\n", ""},
        {at("big.mobileprovision"), "", "Could not decode file.\n", ""},
        {at("nowhere.mobileprovision"), "", "Could not decode file.\n", ""},
        {sFolder, "", "Could not decode file.\n", ""},
        {profile("debug", "xml", "cms"), "ProvisionedDevices.first",
         "", "The key path ProvisionedDevices.first steps into a list; a key path steps through dictionaries only.\n"},
        {at("nogroup.xml.mobileprovision"), "appid", "",
         "The profile has no application identifier or no team prefix.\n"},
    };
    for (const auto& c : cases) {
        Outcome outcome = query(c.file, c.option);
        EXPECT_EQ(outcome.status, 1) << c.file;
        EXPECT_EQ(outcome.out, c.out) << c.file;
        EXPECT_EQ(outcome.err, c.err) << c.file;
    }
    // A zero byte is no XML character: refused, where libplist's reader took it into the text
    // and its text reader then stopped the program.
    Outcome zeroXml = query(at("zero.xml.mobileprovision"), "UUID");
    EXPECT_EQ(zeroXml.status, 1);
    EXPECT_EQ(zeroXml.out, "Could not decode file.\n");
    // Not an error: a profile without app groups prints nothing.
    Outcome noGroup = query(at("nogroup.xml.mobileprovision"), "group");
    // The same file failed the "appid" query above: its Entitlements dictionary is empty, which is
    // an error there and a plain "no value" here.
    EXPECT_EQ(noGroup.status, 0);
    EXPECT_EQ(noGroup.out, "");
}

TEST_F(ProvqueryTest, AListWhoseXmlWouldNotReadBackIsRefusedWithItsReason) {
    // Every reason in the table follows this same opening, so the rows hold just the part that
    // differs.
    const std::string start = "The profile's property list cannot be printed as XML that reads back the same: ";
    // The three zero texts differ in how they are stored: a short one, one of 27 characters, whose
    // length no longer fits in its marker byte, and one that a letter outside ASCII turns into
    // UTF-16. The lists with a key named twice are made by replacing one key with another of the
    // same length, so the offsets in the file stay right. The far date is patched the same way,
    // eight bytes for eight: 3124137600 is 36159 days of 86400 seconds, from 2001 to 2100.
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"zero-short.bin", "a text holds the character U+0000, which XML cannot hold."},
        {"zero-ascii.bin", "a text holds the character U+0000, which XML cannot hold."},
        {"zero-utf16.bin", "a text holds the character U+0000, which XML cannot hold."},
        {"zero-key.bin", "a text holds the character U+0000, which XML cannot hold."},
        {"control.bin", "a text holds the character U+0001, which XML cannot hold."},
        {"ffff.bin", "a text holds the character U+FFFF, which XML cannot hold."},
        {"twice.bin", "a dictionary names the key \"UUID\" twice."},
        {"twice-deep.bin", "a dictionary names the key \"get-task-allow\" twice."},
        {"far-date.bin", "a date lies outside the years XML can write."},
        {"comment.xml", "its XML is not well formed (line"},
        {"raw-control.xml", "its XML is not well formed (line"},
        {"junk.xml", "its XML is not well formed (line"},
    };
    for (const auto& c : cases) {
        // The refusal comes from the parse, before the option is looked at. So asking for one key
        // must fail just as printing the whole list does, also in the files that have no UUID.
        for (const char* option : {"", "UUID"}) {
            Outcome outcome = query(at(std::string(c.name) + ".mobileprovision"), option);
            EXPECT_EQ(outcome.status, 1) << c.name;
            EXPECT_EQ(outcome.out, "Could not decode file.\n") << c.name;
            // The start alone is compared, because the reasons for malformed XML go on with a
            // line, a column and expat's own words.
            EXPECT_EQ(outcome.err.rfind(start + c.reason, 0), 0u) << c.name << ": " << outcome.err;
        }
    }
}

// Sends each printed list through plistutil, signs the result again and asks both profiles the
// same questions. Equal answers show that a reader of the printed text gets the values that the
// tool itself reports.
TEST_F(ProvqueryTest, WhatIsPrintedReadsBackToWhatIsAnswered) {
    // xmllint is optional: without it that one check is left out and the rest of the test still
    // runs.
    const bool xmllint = std::system("command -v xmllint >/dev/null 2>&1") == 0;
    std::vector<std::string> files{at("twice.xml.mobileprovision"), at("uid.bin.mobileprovision")};
    for (const char* form : {"xml", "bin"}) files.push_back(profile("debug", form, "cms"));
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        Outcome printed = query(file);
        ASSERT_EQ(printed.status, 0) << printed.err;
        // The stream is a temporary and is closed at the end of the statement, so the programs
        // started next find the whole file.
        std::ofstream(at("printed.plist"), std::ios::binary) << printed.out;
        if (xmllint) { EXPECT_EQ(run({"xmllint", "--noout", at("printed.plist")}).status, 0); }
        // The printed list as plistutil reads it (through its binary form) answers the same.
        ASSERT_EQ(run({"plistutil", "-i", at("printed.plist"), "-o", at("printed.bin")}).status, 0);
        // plistutil prints the binary file as XML again, so by now the values have been read and
        // written in both forms.
        std::ofstream(at("again.xml"), std::ios::binary) << run({"plistutil", "-i", at("printed.bin"), "-o", "-"}).out;
        tool({"openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", at("again.xml"), "-signer",
              at("cert.pem"), "-inkey", at("key.pem"), "-out", at("again.mobileprovision")});
        // No file here holds all five keys: "Ref" and "Late" are in uid.bin alone, which in turn
        // has no "Name". A missing key gives an empty answer on both sides, and that has to match
        // too.
        for (const char* option : {"UUID", "Entitlements.get-task-allow", "Name", "Ref", "Late"}) {
            EXPECT_EQ(query(at("again.mobileprovision"), option).out, query(file, option).out) << option;
        }
    }
    // Two equal empty answers would pass the loop above, so the value itself is checked here: the
    // second of the two entries.
    EXPECT_EQ(query(at("twice.xml.mobileprovision"), "UUID").out, "second\n");
    // Dates past 2038 keep their seconds; a keyed archive's UID is answered as the dictionary
    // its XML form reads back as.
    EXPECT_EQ(query(at("uid.bin.mobileprovision"), "Late").out, "2100-01-02 03:04:05 +0000\n");
    // The number comes from plistlib.UID(7) in the script. The newline and the tab belong to the
    // XML writer's layout, in which the key and its number stand on lines of their own.
    EXPECT_NE(query(at("uid.bin.mobileprovision"), "Ref").out.find("<key>CF$UID</key>\n\t<integer>7</integer>"),
              std::string::npos);
}

TEST_F(ProvqueryTest, UsageWithoutAFile) {
    // No arguments at all, an option without a file, and "-f" with nothing after it: each leaves
    // the file unset, and that alone decides that the usage is printed.
    for (const auto& arguments : std::vector<std::vector<std::string>>{{}, {"-o", "type"}, {"-f"}}) {
        std::vector<std::string> command{PROVQUERY_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Outcome outcome = run(command);
        // The routine's 1001, of which the shell sees the low eight bits.
        EXPECT_EQ(outcome.status, 233);
        // The program names itself by argv[0], which is the path it was started with, so the same
        // path goes into the expected text.
        EXPECT_EQ(outcome.out, usageText(PROVQUERY_PROGRAM));
    }
    // The check above calls the same function as the program and could not notice a wrong word.
    // Here the whole text is spelled out, with a short path that makes each place where it is put
    // in easy to see.
    const std::string p = "/opt/pq";
    const std::string b = "\x1b[1m", u = "\x1b[4m", e = "\x1b[0m";
    EXPECT_EQ(usageText(p),
              b + p + e + " -- mobileprovision files querying tool.\n\n" + b + "USAGE" + e + "\n" + b + p + e + " " +
                  b + "-f" + e + " " + u + "fileName" + e + " [" + b + "-o" + e + " " + u + "option" + e + "]\n\n" +
                  b + "OPTIONS" + e + "\n    " + b + "type" + e +
                  " \u2013 prints mobileprovision profile type (debug, ad-hoc, enterprise, appstore)\n    " + b +
                  "appid" + e + " \u2013 prints application identifier\n    " + b + "group" + e +
                  " \u2013 prints the app group\nWill print raw provision's plist if option is not specified.\n"
                  "You can also use " + b + "key path" + e + " as an option.\n\n" + b + "EXAMPLES" + e + "\n" + p +
                  " -f test.mobileprovision -o type\n    Prints profile type\n\n" + p +
                  " -f test.mobileprovision -o UUID\n    Prints profile UUID\n\n" + p +
                  " -f test.mobileprovision -o ProvisionedDevices\n    Prints provisioned devices UDIDs\n\n" + p +
                  " -f test.mobileprovision -o Entitlements.get-task-allow\n"
                  "    Prints 0 if profile doesn't allow debugging 1 otherwise\n\n"
                  "The profile's signature is not checked: its content is read as it is.\n");
}

/// A binary property list of the given objects (object 0 at the top), with four-byte
/// references and offsets.
std::string binaryList(const std::vector<std::string>& objects) {
    // Puts the most significant byte first, as binary property lists store their numbers: 258 in
    // four bytes gives 00 00 01 02.
    auto bigEndian = [](std::uint64_t value, int size) {
        std::string bytes;
        for (int i = size - 1; i >= 0; --i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
        return bytes;
    };
    std::string out = "bplist00";
    std::string table;
    for (const std::string& object : objects) {
        // The offset is taken before the object is added and counts from the start of the file,
        // header included, so the first object stands at 8.
        table += bigEndian(out.size(), 4);
        out += object;
    }
    const std::size_t tableAt = out.size();
    // The trailer is 32 bytes: six zero bytes, the width of an offset and of a reference (four
    // each), then the number of objects, the index of the top object and the place of the offset
    // table in eight bytes each. The widths must agree with the four bytes written above and in
    // listOf.
    out += table + std::string(6, '\0') + "\x04\x04" + bigEndian(objects.size(), 8) + bigEndian(0, 8) +
           bigEndian(tableAt, 8);
    return out;
}

/// A list object naming the given objects.
std::string listOf(const std::vector<std::uint32_t>& references) {
    std::string object;
    // A count up to 14 fits in the low half of the marker byte, so two entries give A2. From 15 on
    // that half is F and the count follows as an integer of its own, where 12 marks four bytes:
    // 2000 entries give AF 12 00 00 07 D0.
    if (references.size() < 15) {
        object += static_cast<char>(0xA0 | references.size());
    } else {
        object += std::string("\xAF\x12", 2) + std::string(4, '\0');
        for (int i = 0; i < 4; ++i) object[2 + i] = static_cast<char>((references.size() >> (8 * (3 - i))) & 0xFF);
    }
    // Each reference takes four bytes, most significant first, the width that binaryList writes
    // into its trailer.
    for (std::uint32_t reference : references) {
        for (int i = 3; i >= 0; --i) object += static_cast<char>((reference >> (8 * i)) & 0xFF);
    }
    return object;
}

/// `levels` lists, each naming the next `times` times; the last names a text.
std::string namedOver(int levels, int times) {
    std::vector<std::string> objects;
    for (int level = 0; level < levels; ++level) {
        // Object 0 is the outermost list and each list names the object after it. namedOver(2, 2)
        // makes three objects, but a reader that builds a value for each reference gets 1 + 2 + 4
        // = 7 of them.
        objects.push_back(listOf(std::vector<std::uint32_t>(times, static_cast<std::uint32_t>(level + 1))));
    }
    // The hex escape ends at the "x", which is no hexadecimal digit. The object is therefore two
    // bytes, the marker of a text of one character and the character.
    objects.push_back("\x51x");
    return binaryList(objects);
}

/// The XML form of `levels` lists, each inside the one before.
std::string nestedXml(int levels) {
    // The "plist" element counts as a level too, so nestedXml(255) is 256 elements deep.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    for (int i = 0; i < levels; ++i) xml += "<array>";
    for (int i = 0; i < levels; ++i) xml += "</array>";
    return xml + "</plist>\n";
}

TEST(PropertyListTest, WhatLibplistWouldFollowWithoutBoundIsRefusedBeforeItReads) {
    // libplist's binary reader calls itself per level (a stack overflow some tens of thousands
    // deep) and makes a value for every place a container is named from (a list of 358 bytes
    // whose 24 lists each name the next twice took 5.9 GB and 13 s); its XML writer and its release of
    // the values call themselves per level too. The bound is the XML readers' depth, counted
    // as the printed XML nests ("plist" and 255 lists).
    const std::string deep = "The profile's property list is too large to read: its lists and dictionaries nest deeper "
                             "than 256 elements of XML.";
    const std::string deepXml = "The profile's property list is too large to read: its elements nest deeper than 256";
    const std::string many = "The profile's property list is too large to read: it names its lists and dictionaries "
                             "from so many places that it would hold more values than its";
    // namedOver(254, 1) nests "plist", 254 lists and the text, 256 elements, and one list more
    // makes 257. namedOver(16, 2) takes 254 bytes and would grow to 131071 values; namedOver(4,
    // 14) takes 290 bytes and would grow to 41371, so width does the same as depth. The 2000
    // references to one text are accepted: they give 2001 values, fewer than the bytes that hold
    // them.
    const struct {
        const char* name;
        std::string content;
        std::string refusal;
    } cases[] = {
        {"binary, at the depth bound", namedOver(254, 1), ""},
        {"binary, one past it", namedOver(255, 1), deep},
        {"binary, far past it", namedOver(100000, 1), deep},
        {"binary, a list named twice", namedOver(2, 2), ""},
        {"binary, one text named from many places", binaryList({listOf(std::vector<std::uint32_t>(2000, 1)), "\x51x"}),
         ""},
        {"binary, lists named twice at each of 16 levels", namedOver(16, 2), many},
        {"binary, lists named 14 times at each of 4 levels", namedOver(4, 14), many},
        {"XML, at the depth bound", nestedXml(255), ""},
        {"XML, one past it", nestedXml(256), deepXml},
        {"XML, far past it", nestedXml(250000), deepXml},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string refusal;
        // The parse runs inside the test program, so a stack overflow would end the whole run and
        // not just fail one row.
        std::optional<PropertyList> list = PropertyList::parse(c.content, &refusal);
        // An empty refusal in the table marks a content that must be accepted.
        if (c.refusal.empty()) {
            EXPECT_TRUE(list) << refusal;
            // For the binary rows the raw text is the XML form, so this also shows that the list
            // could be printed.
            if (list) { EXPECT_NE(list->rawText().find("<array>"), std::string::npos); }
        } else {
            EXPECT_FALSE(list);
            // The start alone is compared, since some of the expected texts stop before the end of
            // the sentence.
            EXPECT_EQ(refusal.rfind(c.refusal, 0), 0u) << refusal;
        }
    }
}

TEST_F(ProvqueryTest, AListTooLargeToReadEndsWithItsReasonAndStatusOne) {
    // The same list was refused above in a direct call. Here it goes through signing and the
    // program, which shows that the reason also reaches standard error and the exit status.
    std::ofstream(at("named-over.bin"), std::ios::binary) << namedOver(16, 2);
    tool({"openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", at("named-over.bin"), "-signer",
          at("cert.pem"), "-inkey", at("key.pem"), "-out", at("named-over.mobileprovision")});
    for (const char* option : {"", "UUID"}) {
        Outcome outcome = query(at("named-over.mobileprovision"), option);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_EQ(outcome.out, "Could not decode file.\n");
        EXPECT_EQ(outcome.err.rfind("The profile's property list is too large to read: ", 0), 0u) << outcome.err;
    }
}

TEST(PropertyListTest, ContentThatIsNoPropertyList) {
    // In turn: nothing, plain words, the binary mark with one byte and no trailer after it, a key
    // without a value, and a text that is not UTF-8, since C3 opens a two-byte character and 28
    // cannot continue it. No place for a refusal is passed, which parse allows.
    for (const std::string& content : {std::string(""), std::string("plain words"), std::string("bplist00\x01", 9),
                                      std::string("<plist><dict><key>a</key></plist>"),
                                      std::string("<?xml version=\"1.0\"?><plist><string>\xC3\x28</string></plist>")}) {
        EXPECT_FALSE(PropertyList::parse(content)) << content;
    }
    // The second content is complete DER, a sequence of three bytes holding the integer 1, but it
    // is no signed message. So being readable as DER must not be enough.
    for (const std::string& der : {std::string(""), std::string("\x30\x03\x02\x01\x01", 5), std::string(100, '\0')}) {
        EXPECT_FALSE(ProfileDecoder::content(der));
    }
}

TEST(PropertyListTest, EveryStoredTextIsCheckedWhereverItStands) {
    // Found by fuzzing: a dictionary key stored inside the header, a UTF-16 text holding U+0000,
    // on which libplist's own key reader stops the program.
    const std::string keyInHeader(
        "\x62\x70\x6c\x69\x73\x74\x30\x30\xd2\x01\x02\x03\x04\x4e\x61\x54\x6d\x00\x00\x00\x55\x49\x44\x64"
        "\x69\x45\x00\xe9\xd2\x78\x12\x01\x08\x17\x02\x00\x00\x00\x19\x00\x00\x00\x0d\x01\x01\x00\x00\x00"
        "\x00\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x20",
        69);
    std::string refusal;
    EXPECT_FALSE(PropertyList::parse(keyInHeader, &refusal));
    // Looking for the character in the reason shows that the content was refused for its text and
    // not for some other fault in its form.
    EXPECT_NE(refusal.find("U+0000"), std::string::npos) << refusal;
}

} // namespace
} // namespace provquery
