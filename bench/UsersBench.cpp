// The registered users' bulk paths on 100,000 users: reading the online JSON form with its
// sort (also through the lenient JSON tree, as text of another shape is read), its CSV export,
// and a day's XML file; Python's json, csv and XML quoting doing the same job on the same text
// are timed in the same run (peer_ms). The calculator on a 100,000-character paste.
#include "common/access/Security.h"
#include "common/appdef/AppConfig.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/users/UserDate.h"
#include "common/users/Users.h"
#include "common/users/UsersJsonParser.h"
#include "common/users/UsersXmlWriter.h"
#include "common/utils/CalculatorExpressionUtils.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace {

using common::String;

constexpr int kUsers = 100'000;

const String& usersJson() {
    static const String text = [] {
        String out(u"{\"users\":{");
        for (int i = 0; i < kUsers; ++i) {
            if (i) out.append(u',');
            const int day = 1 + (i * 7919) % 28;
            out.append(u"\"k").appendNumber(i).append(u"\":{\"dateAdded\":\"2024-03-");
            if (day < 10) out.append(u'0');
            out.appendNumber(day).append(u" 1").appendNumber(i % 10).append(u":30:00\",\"firstName\":\"Reader ");
            out.appendNumber(i).append(u"\",\"lastName\":\"Lee, Jr.\",\"church\":\"St \\\"Mark\\\"\"}");
        }
        return out.append(u"}}");
    }();
    return text;
}

/// Python's side of each case, run on the same text: "parse" reads and sorts, "csv" also
/// writes the CSV lines, "xml" writes the day file of the users read (reading not timed).
constexpr const char* kPythonPeer = R"(import csv, io, json, sys, time
from xml.sax.saxutils import quoteattr
text = open(sys.argv[1]).read()
job, day = sys.argv[2], sys.argv[3]
def parse():
    return sorted(json.loads(text)['users'].values(), key=lambda u: u.get('dateAdded', ''))
def write_csv(users):
    out = io.StringIO(); w = csv.writer(out)
    for u in users:
        w.writerow([u.get('dateAdded', ''), u.get('addedByAdminId', ''), u.get('firstName', ''), u.get('lastName', ''), u.get('church', '')])
    return out.getvalue()
def write_xml(users):
    out = io.StringIO()
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n<users>\n')
    for u in users:
        date = u.get('dateAdded', '')
        if not date.startswith(day): continue
        out.write('  <user date=%s>\n' % quoteattr(date))
        for code, value in u.items():
            if code not in ('dateAdded', 'addedByAdminId'):
                out.write('    <detail code=%s value=%s/>\n' % (quoteattr(code), quoteattr(value)))
        out.write('  </user>\n')
    out.write('</users>\n')
    return out.getvalue()
users = parse()
best = 1e9
for _ in range(3):
    t = time.process_time()
    if job == 'parse': parse()
    elif job == 'csv': write_csv(parse())
    else: write_xml(users)
    best = min(best, time.process_time() - t)
print(best * 1000)
)";

/// Processor milliseconds Python takes, best of three, for the job on the same text, or -1
/// (to be read beside the CPU column: the machine may be shared).
double pythonMs(const char* job, const std::string& day = "-") {
    // The peer's files, removed when the program ends.
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    };
    static const Folder made{std::filesystem::temp_directory_path() / ("kav-bench-users-" + std::to_string(getpid()))};
    const std::filesystem::path& folder = made.path;
    static const bool written = [] {
        std::filesystem::create_directories(made.path);
        std::ofstream(made.path / "users.json") << usersJson().toUtf8();
        std::ofstream(made.path / "peer.py") << kPythonPeer;
        return true;
    }();
    (void)written;
    const std::string command = "/usr/bin/python3 '" + (folder / "peer.py").string() + "' '" +
                                (folder / "users.json").string() + "' " + job + " '" + day + "'";
    double ms = -1;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        if (std::fscanf(pipe, "%lf", &ms) != 1) ms = -1;
        pclose(pipe);
    }
    return ms;
}

std::shared_ptr<common::test::TestAppDefinition> appWithFields() {
    auto app = std::make_shared<common::test::TestAppDefinition>();
    auto& fields = app->getAppConfig().getSecurity().getUserDetails();
    for (const char16_t* code : {u"firstName", u"lastName", u"church"}) fields.add(String(code), String(code));
    return app;
}

void BM_ParseUsers(benchmark::State& state) {
    common::UsersJsonParser parser(appWithFields());
    int count = 0;
    for (auto _ : state) count = parser.parseUsers(usersJson())->size();
    state.counters["users"] = count;
    state.counters["peer_ms"] = pythonMs("parse");
}
BENCHMARK(BM_ParseUsers)->Unit(benchmark::kMillisecond);

void BM_ParseUsersThroughTree(benchmark::State& state) {
    common::UsersJsonParser parser(appWithFields());
    int count = 0;
    for (auto _ : state) count = parser.parseUsersThroughTree(usersJson())->size();
    state.counters["users"] = count;
}
BENCHMARK(BM_ParseUsersThroughTree)->Unit(benchmark::kMillisecond);

void BM_JsonToCsv(benchmark::State& state) {
    common::UsersJsonParser parser(appWithFields());
    std::size_t lines = 0;
    for (auto _ : state) lines = parser.jsonToCsv(usersJson()).size();
    state.counters["lines"] = static_cast<double>(lines);
    state.counters["peer_ms"] = pythonMs("csv");
}
BENCHMARK(BM_JsonToCsv)->Unit(benchmark::kMillisecond);

void BM_GetXml(benchmark::State& state) {
    common::UsersJsonParser parser(appWithFields());
    auto users = parser.parseUsers(usersJson());
    const auto day = users->get(users->size() / 2)->getDateAdded().value();
    common::UsersXmlWriter writer;
    std::size_t length = 0;
    for (auto _ : state) length = writer.getXml(*users, day).size();
    state.counters["chars"] = static_cast<double>(length);
    state.counters["peer_ms"] = pythonMs("xml", common::UserDate::day(day).toUtf8());
}
BENCHMARK(BM_GetXml)->Unit(benchmark::kMillisecond);

void BM_CalculatorPaste(benchmark::State& state) {
    std::u16string text;
    while (text.size() + 10 < static_cast<std::size_t>(common::CalculatorExpressionUtils::MAX_PASTE_LENGTH)) {
        text += u"12,5 \u00D7 3 \u2212 ";
    }
    text += u"1";
    const String paste(text);
    for (auto _ : state) {
        benchmark::DoNotOptimize(common::CalculatorExpressionUtils::normalisePastedExpression(paste, u','));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size() * 2));
}
BENCHMARK(BM_CalculatorPaste)->Unit(benchmark::kMillisecond);

} // namespace
