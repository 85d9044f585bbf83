// The status lines a test build of the program writes for the tests that drive its window.
#include "platform/ui/StatusReport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <regex>
#include <string>
#include <unistd.h>

namespace platform {
namespace {

TEST(StatusReportTest, ALineReadsBackAsWritten) {
    const StatusReport::Fields fields{{"book", "1 John"}, {"chapter", "3"}, {"title", "a=b%c\nd\xC3\xA9"}, {"empty", ""}};
    const std::string line = StatusReport::formatLine("page", fields);
    EXPECT_EQ(line, "page book=1%20John chapter=3 title=a%3Db%25c%0Ad%C3%A9 empty=");
    auto parsed = StatusReport::parseLine(line + "\n");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->event, "page");
    EXPECT_EQ(parsed->fields.size(), 4u);
    EXPECT_EQ((*parsed)["book"], "1 John");
    EXPECT_EQ((*parsed)["title"], "a=b%c\nd\xC3\xA9");
    EXPECT_EQ((*parsed)["empty"], "");
    EXPECT_EQ((*parsed)["missing"], "");
    EXPECT_EQ(StatusReport::parseLine("window")->event, "window");
}

TEST(StatusReportTest, NamesAndKeysAreWordsWhateverTheCallerGives) {
    EXPECT_EQ(StatusReport::formatLine("Pinch Began", {{"a b", "1"}}), "pinch-began a-b=1");
    EXPECT_EQ(StatusReport::formatLine("", {}), "-");
}

TEST(StatusReportTest, AStampIsReadOnlyInItsOwnForm) {
    const std::pair<const char*, double> read[] = {{"0.000", 0}, {"12.345", 12.345}, {"98765432.001", 98765432.001}};
    for (const auto& [text, value] : read) {
        auto stamp = StatusReport::stampOf(*StatusReport::parseLine(std::string("page ms=") + text));
        ASSERT_TRUE(stamp) << text;
        EXPECT_DOUBLE_EQ(*stamp, value) << text;
    }
    for (const char* text : {"", "12", "12.", ".123", "12.34", "12.3456", "-1.000", "1.-12", "+1.000", "1,000", "1.2x3", "x.000"}) {
        EXPECT_FALSE(StatusReport::stampOf(*StatusReport::parseLine(std::string("page ms=") + text))) << text;
    }
    EXPECT_FALSE(StatusReport::stampOf(*StatusReport::parseLine("page")));
}

TEST(StatusReportTest, MalformedLinesAreRefused) {
    for (const char* text : {"", "Page", "page book", "page =x", "page b=%4", "page b=%zz", "page  b=1", "page B=1"}) {
        EXPECT_FALSE(StatusReport::parseLine(text)) << text;
    }
}

TEST(StatusReportTest, ReportsGoOnlyToAnOpenDescriptorAboveTheStandardStreams) {
    StatusReport::setDescriptor(-1);
    const char* variable = StatusReport::DescriptorVariable.c_str();
    for (const char* value : {"", "x", "1", "2", "-1", "3x", "99999"}) {
        setenv(variable, value, 1);
        EXPECT_FALSE(StatusReport::enableFromEnvironment()) << value;
        EXPECT_FALSE(StatusReport::enabled());
    }
    unsetenv(variable);
    EXPECT_FALSE(StatusReport::enableFromEnvironment());
    StatusReport::report("ignored");  // off: nothing happens

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    setenv(variable, std::to_string(ends[1]).c_str(), 1);
    ASSERT_TRUE(StatusReport::enableFromEnvironment());
    EXPECT_TRUE(fcntl(ends[1], F_GETFD) & FD_CLOEXEC) << "programs the app starts do not inherit it";
    const auto milliseconds = [] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
    };
    const double before = milliseconds();
    StatusReport::report("screen", {{"type", "app::Reading"}});
    StatusReport::report("window");
    const double after = milliseconds();
    char buffer[256] = {};
    const ssize_t count = read(ends[0], buffer, sizeof buffer - 1);
    const std::string text(buffer, count > 0 ? static_cast<std::size_t>(count) : 0);
    // Each line as given, then the monotonic time it was written (the clock a reader's
    // steady_clock reads), to the thousandth of a millisecond.
    static const std::regex written(R"(screen type=app::Reading ms=\d+\.\d{3}\nwindow ms=\d+\.\d{3}\n)");
    EXPECT_TRUE(std::regex_match(text, written)) << text;
    auto screen = StatusReport::parseLine(text.substr(0, text.find('\n')));
    auto window = StatusReport::parseLine(text.substr(text.find('\n') + 1));
    ASSERT_TRUE(screen && window) << text;
    EXPECT_EQ(screen->fields.size(), 2u);
    auto screenAt = StatusReport::stampOf(*screen);
    auto windowAt = StatusReport::stampOf(*window);
    ASSERT_TRUE(screenAt && windowAt) << text;
    EXPECT_LE(before - 0.001, *screenAt);
    EXPECT_LE(*screenAt, *windowAt);
    EXPECT_LE(*windowAt, after + 0.001);

    // A reader that went away turns the report off instead of failing.
    close(ends[0]);
    StatusReport::report("lost");
    EXPECT_FALSE(StatusReport::enabled());
    close(ends[1]);
    unsetenv(variable);
}

}  // namespace
}  // namespace platform
