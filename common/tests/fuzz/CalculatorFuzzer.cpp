// Feeds arbitrary text to the calculator: evaluation, the editing keys and the paste
// cleaner. Nothing may crash or recurse without bound; a cleaned paste always evaluates.
#include "common/utils/ArithmeticUtils.h"
#include "common/utils/CalculatorExpressionUtils.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string_view>

namespace {

// Each run decodes the bytes once and sends that text through evaluation, then paste cleaning
// under both decimal separators, then the editing keys. Most results are discarded: a run fails
// through a false condition here, which aborts, or through an exception that leaves the entry
// point.
void check(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 200000) return 0;
    using Calc = common::CalculatorExpressionUtils;
    const common::String input =
        common::String::fromUtf8(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        common::ArithmeticUtils::evaluateExpression(input);
    } catch (const std::exception&) {
    }
    for (char16_t separator : {u'.', u','}) {
        const auto pasted = Calc::normalisePastedExpression(input, separator);
        if (pasted) {
            check(!Calc::endsWithOperator(*pasted));
            // Stands outside the try blocks, unlike the evaluation of the raw input, so an
            // exception here fails the run.
            common::ArithmeticUtils::evaluateExpression(Calc::normaliseForEvaluation(*pasted, separator));
            Calc::getRepeatOperation(*pasted);
            try {
                Calc::calculatePercentage(*pasted, separator);
            } catch (const std::exception&) {
            }
        }
        Calc::appendDecimal(input, separator);
    }
    Calc::appendOperator(input, Calc::MINUS);
    Calc::appendOperator(input, common::String(u"+"));
    // The toggled text is toggled again below, so the method also meets its own output.
    const common::String toggled = Calc::toggleSign(input);
    Calc::toggleSign(toggled);
    Calc::clearEntry(input);
    Calc::trimTrailingOperators(input);
    return 0;
}
