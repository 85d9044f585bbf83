/*
 * Checks that users survive the trip through the day files in XML, the JSON input and the CSV
 * output. Users are built in memory or parsed from literals, written or read, and compared field
 * by field; some output is also handed to xmllint and Python so that a mistake shared by writer
 * and reader still shows. Those tests need both programs and a POSIX shell. The plain JSON route
 * is compared with the tree reader, which acts as the reference. Expected times are Berlin local
 * time, while dates are given in UTC.
 */
#include "common/access/Security.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/tests/dates/DateTestSupport.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"
#include "common/users/UsersJsonParser.h"
#include "common/users/UsersXmlParser.h"
#include "common/users/UsersXmlWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

using common::String;
using common::User;
using common::UserDate;
using common::Users;
using common::UsersJsonParser;
using common::UsersXmlParser;
using common::UsersXmlWriter;
using testing_dates::utc;

namespace {

/// Runs a command and gives what it wrote to its standard output; "" when it failed.
std::string run(const std::string& command, int* status = nullptr) {
    // Standard output is collected whatever the exit code. The status is stored only if the
    // command could be started, so a caller should begin with a value other than 0.
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return out;
    std::array<char, 4096> buffer;
    // Appending by the count read keeps zero bytes and handles output larger than the buffer in
    // several rounds.
    std::size_t read;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), read);
    // Closing waits for the command to end, so it comes after the pipe has been read dry. The
    // value is a wait status, 0 for a normal exit with code 0.
    const int code = pclose(pipe);
    if (status) *status = code;
    return out;
}

// Owns a path in the temporary directory and removes the file when it goes out of scope. The
// process id in the name keeps test processes running side by side from sharing a file.
class TempFile {
public:
    // Only the path is formed here; no file exists until write is called. Two objects with the
    // same name in one process would mean the same file.
    explicit TempFile(const std::string& name)
        : mPath(std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name)) {}
    ~TempFile() { std::filesystem::remove(mPath); }
    // The stream is a temporary, so it is flushed and closed when the statement ends and a command
    // started next sees all bytes. Binary mode keeps CR LF as given.
    void write(const std::string& bytes) const { std::ofstream(mPath, std::ios::binary) << bytes; }
    std::string path() const { return mPath.string(); }

private:
    std::filesystem::path mPath;
};

class UserFilesTest : public testing_dates::PinnedIcuDefaults {
protected:
    // The returned user is the one held by the list, so details added through it later appear in
    // the list too.
    static std::shared_ptr<User> addUser(Users& users, common::Date date) {
        auto user = users.add();
        user->setDateAdded(date);
        return user;
    }

    // Reads into a fresh list that must be handed to the parser before parsing. EXPECT is used
    // because ASSERT cannot return from a function with a result; after a failure the caller gets
    // whatever was read.
    static std::shared_ptr<Users> read(const String& xml) {
        auto users = std::make_shared<Users>();
        UsersXmlParser parser;
        parser.setUsers(users);
        EXPECT_TRUE(parser.parseString(xml)) << parser.getErrorMessage().toUtf8();
        return users;
    }
};

// Values that the escaping rules of XML attributes get wrong most easily.
const char16_t* const kHostileValues[] = {
    u"He said \"hi\" & <left> 'now'",
    u"&amp; stays as typed",
    u"two\r\nlines\tand a tab",
    u"  leading and trailing  ",
    u"bell \u0001 and nul \u0000 gone",
    u"\u05e9\u05dc\u05d5\u05dd \U0001F4D6",
};

} // namespace

TEST_F(UserFilesTest, DayFileHoldsOnlyThatDaysUsers) {
    // Half past eleven at night in UTC is 00:30 the next day in Berlin, so the local day names the
    // file.
    EXPECT_EQ(UsersXmlWriter::getFilename(utc(2024, 3, 4, 23, 30)), u"u-2024-03-05.xml"); // Berlin's 5 March
    Users users;
    addUser(users, utc(2024, 3, 5, 8))->addOrModifyDetail(String(u"firstName"), String(u"Ada"));
    addUser(users, utc(2024, 3, 6, 8))->addOrModifyDetail(String(u"firstName"), String(u"Bob"));
    addUser(users, utc(2024, 3, 4, 23, 30)); // dated, no details
    users.add()->addOrModifyDetail(String(u"firstName"), String(u"Undated"));
    UsersXmlWriter writer;
    // The date argument selects a whole local day; its noon has no effect. Ada and the user
    // without details fall on 5 March, Bob is a day late and the undated user belongs to no day.
    // Users appear in list order, not by time, so 09:00 precedes 00:30.
    EXPECT_EQ(writer.getXml(users, utc(2024, 3, 5, 12)),
              u"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
              u"<users>\r\n"
              u"  <user date=\"2024-03-05 09:00:00\">\r\n"
              u"    <detail code=\"firstName\" value=\"Ada\"/>\r\n"
              u"  </user>\r\n"
              u"  <user date=\"2024-03-05 00:30:00\">\r\n"
              u"  </user>\r\n"
              u"</users>\r\n");
}

TEST_F(UserFilesTest, ValuesReadBackExactlyHereAndInOtherReaders) {
    Users users;
    auto user = addUser(users, utc(2024, 3, 5, 8));
    for (const char16_t* value : kHostileValues) {
        // Numbering by the current size gives each value its own code, c0, c1 and so on, so no
        // value can replace an earlier one.
        user->getDetails()->add(String(u"c") + String::number(user->getDetails()->size()), String(value));
    }
    // The field code is an attribute as well and needs the same escaping as the value.
    user->getDetails()->add(String(u"q\"<&>'"), String(u"code escaped too"));
    UsersXmlWriter writer;
    const String xml = writer.getXml(users, utc(2024, 3, 5, 8));

    auto back = read(xml);
    // This has to stop the test on failure, because the next line takes the first user.
    ASSERT_EQ(back->size(), 1);
    const auto& details = *back->get(0)->getDetails();
    ASSERT_EQ(details.size(), user->getDetails()->size());
    for (int i = 0; i < details.size(); ++i) {
        // XML 1.0 cannot hold U+0001, not even as a character reference, so the writer leaves it
        // out and the expected text must lose it as well.
        const String expected =
            user->getDetails()->get(i)->getValue().replace(u"\u0001", u"").replace(String::of(u'\0').view(), u"");
        // XML readers turn a raw line break or tab inside an attribute into spaces. The value with
        // CR LF and a tab comes back intact only if the writer puts them down as character
        // references.
        EXPECT_EQ(details.get(i)->getValue(), expected) << i;
        EXPECT_EQ(details.get(i)->getFieldCode(), user->getDetails()->get(i)->getFieldCode());
    }

    // Independent readers: xmllint finds the file well formed; Python's XML reader sees the
    // same pairs as the reader here.
    TempFile file("users.xml");
    file.write(xml.toUtf8());
    // Starting at -1 makes the check below fail if the command could not be started at all.
    int status = -1;
    run("xmllint --noout '" + file.path() + "' 2>&1", &status);
    EXPECT_EQ(status, 0) << "xmllint refused the file";
    // Compare through Python's own JSON form of the values read here.
    TempFile mine("mine.json");
    // Builds an array of [code, value] pairs in the order of the details, the same shape the
    // Python script prints from the XML.
    std::string mineJson = "[";
    for (int i = 0; i < details.size(); ++i) {
        auto quote = [](const String& s) {
            std::string out = "\"";
            for (char16_t c : s) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
                out += buf;
            }
            return out + "\"";
        };
        if (i) mineJson += ",";
        mineJson += "[" + quote(details.get(i)->getFieldCode()) + "," + quote(details.get(i)->getValue()) + "]";
    }
    mineJson += "]";
    mine.write(mineJson);
    // The script stands in double quotes for the shell, so it uses single quotes inside, and the
    // file paths arrive as arguments rather than as part of the script.
    const std::string same =
        run("python3 -c \"import sys, json, xml.etree.ElementTree as E; "
            "r = E.parse(sys.argv[1]).getroot(); "
            "print([[d.get('code'), d.get('value')] for u in r for d in u] == json.load(open(sys.argv[2])))\" '" +
            file.path() + "' '" + mine.path() + "'");
    // If Python fails, its message goes to standard error and the output lacks this text, so the
    // check catches that too.
    EXPECT_EQ(same, "True\n");
}

TEST_F(UserFilesTest, ReaderKeepsUsersWithADateOrADetail) {
    auto users = std::make_shared<Users>();
    users->add(); // empty before the parse: removed too
    UsersXmlParser parser;
    parser.setUsers(users);
    // The unreadable date leaves the first user with neither date nor detail, so it is dropped.
    // The third has no date but is kept for its details: the second "a" overwrites the first, and
    // a detail lacking its code or value is ignored, which leaves one. The detail outside any user
    // is ignored.
    const String xml(u"<users>"
                     u"<user date=\"not a date\"></user>"
                     u"<user date=\"2024-03-05 09:00:00\"></user>"
                     u"<user><detail code=\"a\" value=\"1\"/><detail code=\"a\" value=\"2\"/>"
                     u"<detail code=\"b\"/><detail value=\"x\"/></user>"
                     u"<detail code=\"outside\" value=\"x\"/>"
                     u"</users>");
    ASSERT_TRUE(parser.parseString(xml));
    ASSERT_EQ(users->size(), 2);
    EXPECT_EQ(users->get(0)->getDateAsString(), u"2024-03-05 09:00:00");
    EXPECT_EQ(users->get(1)->getDetails()->size(), 1);
    EXPECT_EQ(users->get(1)->getDetailValue(String(u"a")), u"2");
    ASSERT_TRUE(parser.parseString(xml)); // a second read appends
    EXPECT_EQ(users->size(), 4);

    UsersXmlParser broken;
    broken.setUsers(users);
    // The text ends with both elements still open. Parsing returns false rather than raising, and
    // the message starts with the position.
    EXPECT_FALSE(broken.parseString(String(u"<users><user date=\"2024-03-05 09:00:00\">")));
    EXPECT_TRUE(broken.getErrorMessage().startsWith(u"Line ")) << broken.getErrorMessage().toUtf8();
}

TEST_F(UserFilesTest, JsonUsersAreSortedAndRefusedInputIsSaid) {
    auto app = std::make_shared<common::test::TestAppDefinition>();
    UsersJsonParser parser(app);
    // Members beside "users" are ignored. Bob has no date and sorts before Ada although he comes
    // second in the text. The keys k1 and k2 are not taken over as ids.
    auto users = parser.parseUsers(String(u"{\"other\":1,\"users\":{"
                                          u"\"k1\":{\"dateAdded\":\"2024-01-02 10:00:00\",\"firstName\":\"Ada\"},"
                                          u"\"k2\":{\"firstName\":\"Bob\"}}}"));
    ASSERT_EQ(users->size(), 2);
    EXPECT_EQ(users->get(0)->getDetailValue(String(u"firstName")), u"Bob");
    EXPECT_EQ(users->get(1)->getDateAsString(), u"2024-01-02 10:00:00");
    EXPECT_FALSE(users->get(0)->hasId());
    EXPECT_EQ(parser.getError(), u"");

    struct Case {
        const char16_t* text;
        int users;
        bool error;
    };
    // Refused input still gives a list, never null, so its size can be read. An empty "users"
    // object is valid and no error. In the last row "a" is not an object, which sets the error,
    // yet "b" is still read and counts as the one user.
    const Case cases[] = {
        {u"{\"users\":{}}", 0, false},
        {u"{\"users\":[1,2]}", 0, true},
        {u"[1,2]", 0, true},
        {u"not json", 0, true},
        {u"{\"users\":{\"a\":\"text\",\"b\":{\"x\":\"1\"}}}", 1, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parser.parseUsers(String(c.text))->size(), c.users) << String(c.text).toUtf8();
        EXPECT_EQ(!parser.getError().isEmpty(), c.error) << String(c.text).toUtf8();
    }
}

/// Every user as one line: date, administrator, then code=value per detail.
std::string describe(const Users& users) {
    // Users and details are written in their stored order, so two lists give the same text only if
    // the order agrees as well. The tests use this to compare whole lists in one assertion.
    std::string out;
    for (const auto& user : users) {
        out += user->getDateAsString().toUtf8() + "|" + user->getAddedByAdminId().toUtf8();
        for (const auto& detail : *user->getDetails()) {
            out += "|" + detail->getFieldCode().toUtf8() + "=" + detail->getValue().toUtf8();
        }
        out += "\n";
    }
    return out;
}

TEST_F(UserFilesTest, PlainJsonIsReadAsTheTreeReaderReadsIt) {
    // Plain text is read without the tree; text of any other shape goes to the tree reader.
    // Either way the users are those the tree reader finds.
    const char16_t* const cases[] = {
        (u" {\"users\" : {\"b\":{\"dateAdded\":\"2024-01-03 10:00:00\",\"firstName\":\"B\"},\r\n"
         u"\t\"a\":{\"date-added\":\"2024-01-02 10:00:00\",\"added-by-admin-id\":\"adm\"}, \"c\":{}} } "),
        u"{\"users\":{\"a\":{\"n\":\"q\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDCD6\"}}}",
        u"{\"users\":{\"a\":{\"dateAdded\":\"2024-02-30 10:00:00\",\"dateAdded \":\"x\"}}}",
        u"{\"users\":{\"a\":{\"dateAdded\":\"2024-01-02 10:00:0\\u0030\"}}}",
        u"{\"users\":{\"a\":{\"x\":\"1\"},\"b\":{\"x\":\"2\"},\"a\":{\"x\":\"3\"}}}",
        u"{\"users\":{\"a\":{\"x\":\"1\",\"y\":\"2\",\"x\":\"3\"}}}",
        u"{\"users\":{\"\\u0061\":{\"x\":\"1\"},\"a\":{\"x\":\"2\"}}}",
        u"{\"users\":{\"a\":{\"\\u0078\":\"1\",\"x\":\"2\"}}}",
        u"{\"users\":{\"a\":{\"x\":1,\"y\":null,\"z\":true,\"w\":{\"v\":\"1\"}}}}",
        u"{\"users\":{\"a\":{\"x\":\"\\'\\101\\q\"}}}",
        u"{\"users\":{\"a\":{\"x\":\"1\"}}}{\"users\":{\"b\":{}}}",
        u"junk {\"users\":{\"a\":{\"x\":\"1\"}}}",
        u"{\"users\":{\"a\":{\"x\":\"1\"}}",
        u"{\"users\":{\"a\":{\"x\":\"1\",}}}",
        u"{\"users\":{\"a\":{\"x\":\"1\"}},\"users\":{\"b\":{\"y\":\"2\"}}}",
        u"{\"users\":{\"a\":{\"x\":\"\u000c\"}}}\u000c",
    };
    auto app = std::make_shared<common::test::TestAppDefinition>();
    for (const char16_t* text : cases) {
        // Each route gets its own parser, so the error read at the end belongs to that route
        // alone.
        UsersJsonParser quick(app);
        UsersJsonParser tree(app);
        const String input(text);
        // No expected users are spelled out: the tree reader decides what is right, even for
        // repeated keys, a trailing comma or text after the closing brace. A change to the tree
        // reader therefore moves the target for the quick route too.
        EXPECT_EQ(describe(*quick.parseUsers(input)), describe(*tree.parseUsersThroughTree(input))) << input.toUtf8();
        EXPECT_EQ(quick.getError(), tree.getError()) << input.toUtf8();
    }
}

TEST_F(UserFilesTest, UsersReadKeepTheirValuesAfterTheListAndReaderAreGone) {
    // The users of one text share their memory; any one of them kept must stay whole.
    std::shared_ptr<User> user;
    // Both pointers are declared outside the block so that they outlive the parser and the list
    // made inside it.
    std::shared_ptr<common::UserDetail> detail;
    {
        UsersJsonParser parser(std::make_shared<common::test::TestAppDefinition>());
        auto users = parser.parseUsers(String(u"{\"users\":{\"a\":{\"firstName\":\"Ada Lovelace\"},"
                                              u"\"b\":{\"firstName\":\"Bob\",\"church\":\"St Mark and All Saints\"}}}"));
        ASSERT_EQ(users->size(), 2);
        user = users->get(1);
        // The detail is taken from the first user, which is not kept itself, so only the detail
        // holds on to that user's data.
        detail = users->get(0)->getDetails()->get(0);
    }
    EXPECT_EQ(detail->getValue(), u"Ada Lovelace");
    // The new value is longer than the old one, 30 characters against 12, so it must not spill
    // into text belonging to the other user, which the next line reads.
    detail->setValue(String(u"Ada King, Countess of Lovelace"));
    EXPECT_EQ(user->getDetailValue(String(u"church")), u"St Mark and All Saints");
    user->addOrModifyDetail(String(u"telNumber"), String(u"+44 20 7946 0000"));
    // With the last user released, the detail is all that remains of the parsed text and must
    // still be readable.
    user.reset();
    EXPECT_EQ(detail->getValue(), u"Ada King, Countess of Lovelace");
}

TEST_F(UserFilesTest, CsvColumnsHoldWhateverReadersTyped) {
    auto app = std::make_shared<common::test::TestAppDefinition>();
    // This must be a reference: the fields have to land in the app's own configuration, where the
    // parser looks up the columns.
    auto& fields = app->getAppConfig().getSecurity().getUserDetails();
    fields.add(String(u"firstName"), String(u"firstName"));
    fields.add(String(u"lastName"), String(u"lastName"));
    fields.add(String(u"place"), String(u"place"));
    UsersJsonParser parser(app);
    const auto lines = parser.jsonToCsv(String(
        u"{\"users\":{"
        u"\"a\":{\"dateAdded\":\"2024-01-02 10:00:00\",\"firstName\":\"Ada\"},"
        u"\"b\":{\"dateAdded\":\"2024-01-03 10:00:00\",\"addedByAdminId\":\"=HYPERLINK(1)\","
        u"\"firstName\":\"Bob, Jr.\",\"lastName\":\"\\\"Bobby\\\"\",\"place\":\"line\\nbreak\",\"extra\":\"x\"}}}"));
    ASSERT_EQ(lines.size(), 2u);
    // The columns are the date, the administrator and the configured fields in their order, with
    // an empty cell for a missing value. The row ends with a comma, which CSV readers see as a
    // sixth, empty cell. The returned line carries no line end.
    EXPECT_EQ(lines[0], u"2024-01-02 10:00:00,,Ada,,,");

    // Python's CSV reader finds the columns as typed, the formula only as text.
    TempFile file("users.csv");
    // The line end is added here to make a complete record. The line break typed into "place" sits
    // inside a quoted cell and does not end the row.
    file.write(lines[1].toUtf8() + "\r\n");
    const std::string cells =
        run("python3 -c \"import csv, sys, json; print(json.dumps(next(csv.reader(open(sys.argv[1], newline=''))), "
            "ensure_ascii=True))\" '" + file.path() + "'");
    // The apostrophe in front of "=" makes spreadsheets show the cell as text instead of working
    // it out. "extra" is not a configured field, so its value "x" appears nowhere. Dumping as JSON
    // keeps the cell with the line break on one printed line.
    EXPECT_EQ(cells, "[\"2024-01-03 10:00:00\", \"'=HYPERLINK(1)\", \"Bob, Jr.\", \"\\\"Bobby\\\"\", "
                     "\"line\\nbreak\", \"\"]\n");
}
