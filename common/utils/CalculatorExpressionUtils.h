#pragma once

#include "common/text/String.h"

#include <optional>

namespace common {

/// Edits the expression of a calculator display key by key. The display operators are ×
/// (MULTIPLY), ÷ (DIVIDE) and − (MINUS) besides "+"; the ASCII "*", "/" and "-" count as
/// operators too. Numbers use the separator the caller passes; evaluation turns it into ".".
/// A missing (null) expression is taken as empty by the editing functions.
class CalculatorExpressionUtils {
public:
    static const String MULTIPLY;
    static const String DIVIDE;
    static const String MINUS;
    /// Pasted texts longer than this are refused whole.
    static constexpr int MAX_PASTE_LENGTH = 100'000;

    /// The operation that a repeated press of equals applies again: the operator as it
    /// stands in the expression and the text after it.
    class RepeatOperation {
    public:
        RepeatOperation(const String& op, const String& operand) : mOperator(op), mOperand(operand) {}
        const String& getOperator() const noexcept { return mOperator; }
        const String& getOperand() const noexcept { return mOperand; }

    private:
        String mOperator;
        String mOperand;
    };

    static String appendDecimal(const String& expression, char16_t separator);
    static String appendOperator(const String& expression, const String& op);
    static String toggleSign(const String& expression);
    static String clearEntry(const String& expression);
    static int findCurrentOperandStart(const String& expression);
    /// The last binary operator at or before the index, walking backwards; -1 when none.
    static int findLastBinaryOperator(const String& expression, int from);
    static bool hasBinaryOperator(const String& expression);
    static bool endsWithOperator(const String& expression);
    static String trimTrailingOperators(const String& expression);
    static String normaliseForEvaluation(const String& expression, char16_t separator);
    /// The value that replaces the current operand on the percent key: a share of the text
    /// before a + or −, else the operand over 100. InvalidArgumentException "Expression has
    /// no percentage operand" for a blank expression or one that ends with an operator.
    static double calculatePercentage(const String& expression, char16_t separator);
    static std::optional<RepeatOperation> getRepeatOperation(const String& expression);
    /// The pasted text as a display expression (white space dropped, operators and
    /// separators in display form); none when it holds anything else, is too long, ends
    /// with an operator or does not evaluate.
    static std::optional<String> normalisePastedExpression(const String& text, char16_t separator);

    static bool containsDecimalSeparator(const String& text, char16_t separator);
    /// True at index 0; later, for a minus (either form) right after an operator.
    static bool isUnaryOperator(const String& expression, int index);
    static bool isOperator(char16_t c);
    static char16_t normaliseOperator(char16_t c);

private:
    static bool isMinus(char16_t c) { return c == u'-' || c == u'\u2212'; }
};

} // namespace common
