#include "common/text/Exceptions.h"
#include "common/utils/ArithmeticUtils.h"
#include "common/utils/CalculatorExpressionUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

using common::ArithmeticUtils;
using common::String;
using Calc = common::CalculatorExpressionUtils;

namespace {

String failureOf(const String& text) {
    try {
        ArithmeticUtils::evaluateExpression(text);
    } catch (const std::exception& error) {
        return String::fromUtf8(error.what());
    }
    return String(u"(no failure)");
}

/// A random expression of the grammar, with its Python form beside it: the same text with
/// ** for ^ and the degrees of the sines made explicit, as the precedences are the same.
struct Generated {
    std::string display;
    std::string python;
};

Generated generate(std::mt19937& random, int depth) {
    std::uniform_int_distribution<int> pick(0, depth > 3 ? 1 : 7);
    const int n = std::uniform_int_distribution<int>(1, 99)(random);
    switch (pick(random)) {
    case 0:
    case 1: return {std::to_string(n), std::to_string(n)};
    case 2: {
        auto a = generate(random, depth + 1);
        auto b = generate(random, depth + 1);
        const char* ops[] = {"+", "-", "*"};
        const char* op = ops[std::uniform_int_distribution<int>(0, 2)(random)];
        return {a.display + op + b.display, a.python + op + b.python};
    }
    case 3: {
        auto a = generate(random, depth + 1);
        return {"(" + a.display + ")", "(" + a.python + ")"};
    }
    case 4: {
        auto a = generate(random, depth + 1);
        return {"-" + a.display, "-" + a.python};
    }
    case 5: {
        // A power of a number or a bracket, a small exponent: right-associative in both.
        const int e = std::uniform_int_distribution<int>(0, 3)(random);
        return {std::to_string(n % 5) + "^" + std::to_string(e), "(" + std::to_string(n % 5) + "**" + std::to_string(e) + ")"};
    }
    case 6: {
        auto a = generate(random, depth + 1);
        return {"sin(" + a.display + ")", "math.sin(math.radians(" + a.python + "))"};
    }
    default: {
        auto a = generate(random, depth + 1);
        auto b = generate(random, depth + 1);
        return {a.display + " / (" + b.display + ")", a.python + " / (" + b.python + ")"};
    }
    }
}

} // namespace

// The table of worked cases for the calculator, row by row.
TEST(CalculatorExpressionTest, WorkedCases) {
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"2+3\u00D74")), 14);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"(2+3)\u00D74")), 20);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"2^3^2")), 512);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"-2^2")), -4);
    EXPECT_NEAR(ArithmeticUtils::evaluateExpression(String(u"sin(30)")), 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(ArithmeticUtils::evaluateExpression(String(u"sqrt(4)^2")), 4);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"(2+3")), 5);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"10\u00F74")), 2.5);
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(u"5\u22128")), -3);
    EXPECT_EQ(failureOf(String(u"2(3)")), u"Unexpected: (");
    EXPECT_EQ(failureOf(String(u"log(2)")), u"Unknown function: log");
    EXPECT_EQ(failureOf(String(u"2+")), u"Unexpected: \uFFFF");
    EXPECT_EQ(failureOf(String(u"2\t+3")), u"Unexpected: \t");

    const String minus = Calc::MINUS;
    struct Edit {
        const char16_t* input;
        const char16_t* op;
        const char16_t* expected;
    };
    const Edit operators[] = {
        {u"5", u"+", u"5+"},
        {u"5+", u"\u00D7", u"5\u00D7"},
        {u"5\u00D7", u"\u2212", u"5\u00D7\u2212"},
        {u"5\u00D7\u2212", u"+", u"5+"},
        {u"5\u2212", u"\u2212", u"5\u2212"},
        {u"", u"\u00D7", u""},
        {u"", u"\u2212", u"\u2212"},
        {u"\u2212", u"\u00D7", u""},
    };
    for (const Edit& e : operators) {
        EXPECT_EQ(Calc::appendOperator(String(e.input), String(e.op)), e.expected) << String(e.input).toUtf8();
    }
    const std::pair<const char16_t*, const char16_t*> decimals[] = {
        {u"", u"0."}, {u"5+", u"5+0."}, {u"\u2212", u"\u22120."}, {u"5\u00D7\u2212", u"5\u00D7\u22120."}, {u"3.5", u"3.5"}};
    for (const auto& [input, expected] : decimals) EXPECT_EQ(Calc::appendDecimal(String(input), u'.'), expected);
    EXPECT_EQ(Calc::appendDecimal(String(), u','), u"0,");

    EXPECT_EQ(Calc::toggleSign(String(u"5+3")), u"5+\u22123");
    EXPECT_EQ(Calc::toggleSign(String(u"5+\u22123")), u"5+3");
    EXPECT_EQ(Calc::toggleSign(String(u"\u22125")), u"5");
    EXPECT_EQ(Calc::clearEntry(String(u"12+34")), u"12+");
    EXPECT_EQ(Calc::clearEntry(String(u"12+")), u"");
    EXPECT_EQ(Calc::clearEntry(String(u"\u22125")), u"");

    EXPECT_EQ(Calc::calculatePercentage(String(u"50"), u'.'), 0.5);
    EXPECT_EQ(Calc::calculatePercentage(String(u"200+10"), u'.'), 20);
    EXPECT_EQ(Calc::calculatePercentage(String(u"50\u221210"), u'.'), 5);
    EXPECT_DOUBLE_EQ(Calc::calculatePercentage(String(u"200\u00F710"), u'.'), 0.1);
    EXPECT_THROW(
        {
            try {
                Calc::calculatePercentage(String(u"5+"), u'.');
            } catch (const common::InvalidArgumentException& error) {
                EXPECT_STREQ(error.what(), "Expression has no percentage operand");
                throw;
            }
        },
        common::InvalidArgumentException);

    EXPECT_FALSE(Calc::getRepeatOperation(String(u"7")).has_value());
    auto plus = Calc::getRepeatOperation(String(u"2+3"));
    ASSERT_TRUE(plus.has_value());
    EXPECT_EQ(plus->getOperator(), u"+");
    EXPECT_EQ(plus->getOperand(), u"3");
    auto times = Calc::getRepeatOperation(String(u"5\u00D7\u22123"));
    ASSERT_TRUE(times.has_value());
    EXPECT_EQ(times->getOperator(), u"\u00D7");
    EXPECT_EQ(times->getOperand(), u"\u22123");

    EXPECT_EQ(Calc::normalisePastedExpression(String(u"1 234,5 + 2"), u','), String(u"1234,5+2"));
    EXPECT_EQ(Calc::normalisePastedExpression(String(u"2*3"), u','), String(u"2\u00D73"));
    EXPECT_FALSE(Calc::normalisePastedExpression(String(u"2x3"), u',').has_value());
    EXPECT_FALSE(Calc::normalisePastedExpression(String(u"2+"), u',').has_value());
    EXPECT_FALSE(Calc::normalisePastedExpression(String(u"1.2.3"), u',').has_value());
    EXPECT_EQ(Calc::normalisePastedExpression(String(u"5/0"), u','), String(u"5\u00F70"));
}

// Random expressions of the grammar against Python's own arithmetic (** is right-associative
// and -2**2 is -4 there too); divisions by zero are left out.
TEST(CalculatorExpressionTest, AgreesWithPython) {
    std::mt19937 random(20241220);
    std::vector<Generated> cases;
    for (int i = 0; i < 400; ++i) cases.push_back(generate(random, 0));
    const auto path = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-calc.txt");
    {
        std::ofstream out(path);
        for (const auto& c : cases) out << c.python << "\n";
    }
    const std::string command =
        "python3 -c \"import math, sys\n"
        "for line in open(sys.argv[1]):\n"
        "    try:\n"
        "        print(repr(float(eval(line))))\n"
        "    except (OverflowError, ZeroDivisionError):\n"
        "        print('skip')\n"
        "\" '" + path.string() + "'";
    std::string output;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        std::array<char, 4096> buffer;
        std::size_t read;
        while ((read = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) output.append(buffer.data(), read);
        pclose(pipe);
    }
    std::filesystem::remove(path);
    std::istringstream lines(output);
    std::string expected;
    int compared = 0;
    for (const auto& c : cases) {
        ASSERT_TRUE(std::getline(lines, expected)) << "Python gave no answer for " << c.python;
        if (expected == "skip") continue; // a division by zero is infinite here, an error there
        const double mine = ArithmeticUtils::evaluateExpression(String::fromUtf8(c.display));
        const double theirs = std::stod(expected);
        if (std::isnan(theirs)) {
            EXPECT_TRUE(std::isnan(mine)) << c.display;
        } else if (std::isinf(theirs)) {
            EXPECT_EQ(mine, theirs) << c.display;
        } else {
            EXPECT_NEAR(mine, theirs, 1e-9 * std::max(1.0, std::fabs(theirs))) << c.display << " = " << expected;
        }
        ++compared;
    }
    EXPECT_GT(compared, 300);
}

// Deep nesting and long pastes are refused or read without exhausting the stack.
TEST(CalculatorExpressionTest, NestingAndPasteCaps) {
    const int depth = ArithmeticUtils::MAX_NESTING_DEPTH;
    std::u16string deep(static_cast<std::size_t>(depth - 1), u'(');
    deep += u"1";
    EXPECT_EQ(ArithmeticUtils::evaluateExpression(String(deep)), 1);
    EXPECT_EQ(failureOf(String(std::u16string(1'000'000, u'-') + u"1")), u"Expression nested too deeply");
    EXPECT_EQ(failureOf(String(std::u16string(100'000, u'(') + u"1")), u"Expression nested too deeply");
    std::u16string powers;
    for (int i = 0; i < 10'000; ++i) powers += u"1^";
    EXPECT_EQ(failureOf(String(powers + u"1")), u"Expression nested too deeply");

    EXPECT_FALSE(Calc::normalisePastedExpression(String(std::u16string(50'000, u'\u2212') + u"1"), u'.').has_value());
    std::u16string sum;
    while (sum.size() < static_cast<std::size_t>(Calc::MAX_PASTE_LENGTH) - 2) sum += u"1+";
    sum += u"1";
    const auto pasted = Calc::normalisePastedExpression(String(sum), u'.');
    ASSERT_TRUE(pasted.has_value());
    EXPECT_EQ(pasted->length(), static_cast<int>(sum.size()));
    EXPECT_FALSE(Calc::normalisePastedExpression(String(sum + u"+1"), u'.').has_value()); // over the cap
}
