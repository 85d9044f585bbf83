#include "common/utils/CalculatorExpressionUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/ArithmeticUtils.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace common {

namespace {

constexpr char16_t kMultiply = u'\u00D7';
constexpr char16_t kDivide = u'\u00F7';
constexpr char16_t kMinus = u'\u2212';

} // namespace

const String CalculatorExpressionUtils::MULTIPLY{u"\u00D7"};
const String CalculatorExpressionUtils::DIVIDE{u"\u00F7"};
const String CalculatorExpressionUtils::MINUS{u"\u2212"};

char16_t CalculatorExpressionUtils::normaliseOperator(char16_t c) {
    switch (c) {
    case kMultiply: return u'*';
    case kDivide: return u'/';
    case kMinus: return u'-';
    default: return c;
    }
}

bool CalculatorExpressionUtils::isOperator(char16_t c) {
    const char16_t n = normaliseOperator(c);
    return n == u'+' || n == u'-' || n == u'*' || n == u'/';
}

bool CalculatorExpressionUtils::isUnaryOperator(const String& expression, int index) {
    if (index == 0) return true;
    if (index < 0 || index >= expression.length()) return false;
    return isMinus(expression[static_cast<std::size_t>(index)]) &&
           isOperator(expression[static_cast<std::size_t>(index - 1)]);
}

int CalculatorExpressionUtils::findLastBinaryOperator(const String& expression, int from) {
    for (int i = std::min(from, expression.length() - 1); i >= 0; --i) {
        if (isOperator(expression[static_cast<std::size_t>(i)]) && !isUnaryOperator(expression, i)) return i;
    }
    return -1;
}

int CalculatorExpressionUtils::findCurrentOperandStart(const String& expression) {
    return findLastBinaryOperator(expression, expression.length() - 1) + 1;
}

bool CalculatorExpressionUtils::hasBinaryOperator(const String& expression) {
    return StringUtils::isNotBlank(expression) && findLastBinaryOperator(expression, expression.length() - 1) >= 0;
}

bool CalculatorExpressionUtils::endsWithOperator(const String& expression) {
    return StringUtils::isNotBlank(expression) && isOperator(expression[expression.size() - 1]);
}

bool CalculatorExpressionUtils::containsDecimalSeparator(const String& text, char16_t separator) {
    return text.contains(separator) || text.contains(u'.');
}

String CalculatorExpressionUtils::trimTrailingOperators(const String& expression) {
    String text = StringUtils::nullToEmpty(expression);
    int end = text.length();
    while (end > 0 && isOperator(text[static_cast<std::size_t>(end - 1)])) --end;
    return text.substring(0, end);
}

String CalculatorExpressionUtils::appendDecimal(const String& expression, char16_t separator) {
    String text = StringUtils::nullToEmpty(expression);
    const String operand = text.substring(findCurrentOperandStart(text));
    if (containsDecimalSeparator(operand, separator)) return text;
    if (StringUtils::isBlank(operand) || operand == MINUS) text.append(u'0');
    return text.append(separator);
}

String CalculatorExpressionUtils::appendOperator(const String& expression, const String& op) {
    String text = StringUtils::nullToEmpty(expression);
    const bool minus = op == MINUS;
    if (StringUtils::isBlank(text)) return minus ? MINUS : text;
    if (endsWithOperator(text)) {
        if (minus && !text.endsWith(MINUS.view())) return text + MINUS;
        const String rest = trimTrailingOperators(text);
        if (StringUtils::isNotBlank(rest)) return rest + op;
        return minus ? MINUS : String(u"");
    }
    return text + op;
}

String CalculatorExpressionUtils::toggleSign(const String& expression) {
    const String text = StringUtils::nullToEmpty(expression);
    const int start = findCurrentOperandStart(text);
    if (start < text.length() && text[static_cast<std::size_t>(start)] == kMinus) {
        return text.substring(0, start) + text.substring(start + 1);
    }
    return text.substring(0, start) + MINUS + text.substring(start);
}

String CalculatorExpressionUtils::clearEntry(const String& expression) {
    const String text = StringUtils::nullToEmpty(expression);
    if (StringUtils::isBlank(text) || endsWithOperator(text)) return String(u"");
    const int start = findCurrentOperandStart(text);
    return start > 0 ? text.substring(0, start) : String(u"");
}

String CalculatorExpressionUtils::normaliseForEvaluation(const String& expression, char16_t separator) {
    String text = StringUtils::nullToEmpty(expression);
    if (separator != u'.') text = text.replace(separator, u'.');
    return ArithmeticUtils::convertDisplayOperators(text);
}

double CalculatorExpressionUtils::calculatePercentage(const String& expression, char16_t separator) {
    if (StringUtils::isBlank(expression) || endsWithOperator(expression)) {
        throw InvalidArgumentException("Expression has no percentage operand");
    }
    const int start = findCurrentOperandStart(expression);
    const double percent =
        ArithmeticUtils::evaluateExpression(normaliseForEvaluation(expression.substring(start), separator));
    const int opIndex = findLastBinaryOperator(expression, start - 1);
    if (opIndex < 0) return percent / 100;
    const char16_t op = expression[static_cast<std::size_t>(opIndex)];
    if (op == u'+' || isMinus(op)) {
        const double base =
            ArithmeticUtils::evaluateExpression(normaliseForEvaluation(expression.substring(0, opIndex), separator));
        return base * percent / 100;
    }
    return percent / 100;
}

std::optional<CalculatorExpressionUtils::RepeatOperation>
CalculatorExpressionUtils::getRepeatOperation(const String& expression) {
    if (StringUtils::isBlank(expression) || endsWithOperator(expression) || !hasBinaryOperator(expression)) {
        return std::nullopt;
    }
    const int index = findLastBinaryOperator(expression, expression.length() - 1);
    if (index < 0 || index == expression.length() - 1) return std::nullopt;
    return RepeatOperation(expression.substring(index, index + 1), expression.substring(index + 1));
}

std::optional<String> CalculatorExpressionUtils::normalisePastedExpression(const String& text, char16_t separator) {
    if (StringUtils::isBlank(text) || text.length() > MAX_PASTE_LENGTH) return std::nullopt;
    String out(u"");
    out.reserve(text.size());
    for (char16_t c : text) {
        if (u_isWhitespace(c)) continue; // Java's white space: no-break spaces are not
        if (c >= u'0' && c <= u'9') {
            out.append(c);
        } else if (c == u'.' || c == u',' || c == u'\u066B') {
            out.append(separator);
        } else if (c == u'+') {
            out.append(c);
        } else if (c == u'-' || c == kMinus) {
            out.append(kMinus);
        } else if (c == u'*' || c == kMultiply) {
            out.append(kMultiply);
        } else if (c == u'/' || c == kDivide) {
            out.append(kDivide);
        } else {
            return std::nullopt;
        }
    }
    if (StringUtils::isBlank(out) || endsWithOperator(out)) return std::nullopt;
    try {
        ArithmeticUtils::evaluateExpression(normaliseForEvaluation(out, separator));
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return out;
}

} // namespace common
