#pragma once

// Helpers of the package tests: the parts packed into a .docx with libzip, and independent
// programs (python3 with python-docx, xmllint) run on it without a shell.

#include "common/tests/parser/xlsx/XlsxTestSupport.h"
#include "common/text/String.h"
#include "common/text/StringUtils.h"
#include "common/writer/docx/DocxWriter.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace docxtest {

using xlsxtest::TemporaryFolder;

/// A part's bytes: every line in UTF-8 followed by CR LF.
inline std::string partBytes(const common::StringList& lines) {
    std::string bytes;
    for (const common::String& line : lines) bytes += line.toUtf8() + "\r\n";
    return bytes;
}

/// Every part of the writer under its ZIP entry name; the writer's document must be complete.
inline xlsxtest::Parts packageParts(common::DocxWriter& writer) {
    using W = common::DocxWriter;
    auto entry = [](const common::String& path) { return W::toZipEntryName(path).toUtf8(); };
    return {
        {entry(W::PATH_CONTENT_TYPES_XML), partBytes(writer.getContentTypesXml())},
        {entry(W::PATH_RELS), partBytes(writer.getRelsXml())},
        {entry(W::PATH_WORD_DOCUMENT_XML), partBytes(writer.getDocumentXml())},
        {entry(W::PATH_WORD_RELS), partBytes(writer.getDocumentRelsXml())},
        {entry(W::PATH_WORD_STYLES_XML), partBytes(writer.getStylesXml())},
        {entry(W::PATH_WORD_FONT_TABLE_XML), partBytes(writer.getFontTableXml())},
        {entry(W::PATH_DOCPROPS_APP_XML), partBytes(writer.getDocPropsAppXml())},
        {entry(W::PATH_DOCPROPS_CORE_XML), partBytes(writer.getDocPropsCoreXml())},
    };
}

struct ProgramResult {
    int status = -1; // exit status; -1 when the program could not be started or did not exit
    std::string output; // standard output and standard error together
};

/// Runs the program (looked up on PATH) with exactly these arguments: no shell sees them.
inline ProgramResult runProgram(const std::vector<std::string>& args) {
    ProgramResult result;
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return result;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    char chunk[4096];
    ssize_t count;
    while ((count = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0) {
        result.output.append(chunk, static_cast<std::size_t>(count));
    }
    ::close(pipeEnds[0]);
    if (spawned != 0) return result;
    int waitStatus = 0;
    if (::waitpid(pid, &waitStatus, 0) == pid && WIFEXITED(waitStatus)) result.status = WEXITSTATUS(waitStatus);
    return result;
}

/// The python interpreter that has python-docx, or "" when none has it.
inline std::string pythonWithDocx() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (runProgram({python, "-c", "import docx"}).status == 0) return python;
    }
    return "";
}

/// Runs a python3 program on a file holding the lines, each followed by the line end: the
/// file's path is the program's one argument. Status -1 when python3 cannot be started.
inline ProgramResult runPythonOnLines(const std::string& program, const common::StringList& lines,
                                      const std::string& lineEnd) {
    TemporaryFolder folder;
    std::string bytes;
    for (const common::String& line : lines) bytes += line.toUtf8() + lineEnd;
    xlsxtest::writeBytes(folder.path("input.txt"), bytes);
    return runProgram({"python3", "-c", program, folder.path("input.txt").string()});
}

inline bool hasXmllint() { return runProgram({"xmllint", "--version"}).status == 0; }

/// One line of the reader's report: a kind and its fields.
struct Record {
    std::string kind;
    std::vector<common::String> fields;
};

// Each record is printed as its kind and its fields in hex UTF-8 ("-" empty, "~" none), so that
// no text of the document can disturb the format.
constexpr char kReaderScript[] = R"PY(
import sys, docx
def h(v):
    if v is None: return '~'
    s = str(v)
    return s.encode('utf-8', 'surrogatepass').hex() or '-'
def out(kind, *fields): print(kind, *[h(f) for f in fields])
d = docx.Document(sys.argv[1])
for i, p in enumerate(d.paragraphs):
    try: name = p.style.name
    except Exception: name = None
    out('para', p._p.style, name, p.text)
    for r in p.runs: out('run', i, r.text, 1 if r.bold else 0, r._r.style)
for t, table in enumerate(d.tables):
    for r, row in enumerate(table.rows):
        for c, cell in enumerate(row.cells): out('cell', t, r, c, cell.text)
for s in d.styles: out('style', s.style_id, s.name, int(s.type))
cp = d.core_properties
out('core', cp.title, cp.author, cp.created.isoformat() if cp.created else None)
)PY";

inline common::String fromHex(const std::string& hex) {
    if (hex == "~") return common::String();
    if (hex == "-") return common::String(u"");
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return common::String::fromUtf8(bytes);
}

/// What python-docx reads from the package; output it cannot parse fails the test.
inline std::vector<Record> readWithPythonDocx(const std::string& python, const std::filesystem::path& path) {
    const ProgramResult result = runProgram({python, "-c", kReaderScript, path.string()});
    EXPECT_EQ(result.status, 0) << result.output;
    std::vector<Record> records;
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        Record record;
        words >> record.kind;
        std::string hex;
        while (words >> hex) record.fields.push_back(fromHex(hex));
        records.push_back(std::move(record));
    }
    return records;
}

/// The records of one kind, each as its fields.
inline std::vector<common::StringList> recordsOf(const std::vector<Record>& records, const std::string& kind) {
    std::vector<common::StringList> result;
    for (const Record& record : records) {
        if (record.kind == kind) result.push_back(record.fields);
    }
    return result;
}

} // namespace docxtest
