#include "common/utils/ArithmeticUtils.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"

#include <charconv>
#include <cmath>
#include <numbers>
#include <string>

namespace common {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

/// One evaluation over one text: recursive descent over expression, term and factor.
class ExpressionParser {
public:
    explicit ExpressionParser(std::u16string_view text) : mText(text) {}

    double parse() {
        nextChar();
        const double value = parseExpression();
        if (mPos < static_cast<long>(mText.size())) unexpected();
        return value;
    }

private:
    void nextChar() {
        ++mPos;
        mCh = mPos < static_cast<long>(mText.size()) ? mText[static_cast<std::size_t>(mPos)] : -1;
    }

    bool eat(int c) {
        while (mCh == u' ') nextChar();
        if (mCh != c) return false;
        nextChar();
        return true;
    }

    [[noreturn]] void unexpected() const {
        const char16_t c = static_cast<char16_t>(mCh); // past the end: U+FFFF
        throw Exception("Unexpected: " + toUtf8(std::u16string_view(&c, 1)));
    }

    double parseExpression() {
        double x = parseTerm();
        for (;;) {
            if (eat(u'+')) {
                x += parseTerm();
            } else if (eat(u'-')) {
                x -= parseTerm();
            } else {
                return x;
            }
        }
    }

    double parseTerm() {
        double x = parseFactor();
        for (;;) {
            if (eat(u'*')) {
                x *= parseFactor();
            } else if (eat(u'/')) {
                x /= parseFactor();
            } else {
                return x;
            }
        }
    }

    double parseFactor() {
        if (++mDepth > ArithmeticUtils::MAX_NESTING_DEPTH) throw Exception("Expression nested too deeply");
        const double value = parseSignedFactor();
        --mDepth;
        return value;
    }

    double parseSignedFactor() {
        if (eat(u'+')) return parseFactor();
        if (eat(u'-')) return -parseFactor();
        double x = 0;
        const long start = mPos;
        if (eat(u'(')) {
            x = parseExpression();
            eat(u')');
        } else if ((mCh >= u'0' && mCh <= u'9') || mCh == u'.') {
            while ((mCh >= u'0' && mCh <= u'9') || mCh == u'.') nextChar();
            x = parseNumber(mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(mPos - start)));
        } else if (mCh >= u'a' && mCh <= u'z') {
            while (mCh >= u'a' && mCh <= u'z') nextChar();
            const std::u16string_view name =
                mText.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(mPos - start));
            x = parseFactor();
            x = applyFunction(name, x);
        } else {
            unexpected();
        }
        if (eat(u'^')) x = std::pow(x, parseFactor());
        return x;
    }

    static double parseNumber(std::u16string_view digits) {
        std::string ascii(digits.begin(), digits.end()); // digits and dots only
        double value = 0;
        const auto [end, error] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value);
        if (error != std::errc() || end != ascii.data() + ascii.size()) {
            throw NumberFormatException("Malformed number: " + ascii);
        }
        return value;
    }

    static double applyFunction(std::u16string_view name, double x) {
        if (name == u"sqrt") return std::sqrt(x);
        if (name == u"sin") return std::sin(x * kRadiansPerDegree);
        if (name == u"cos") return std::cos(x * kRadiansPerDegree);
        if (name == u"tan") return std::tan(x * kRadiansPerDegree);
        throw Exception("Unknown function: " + toUtf8(name));
    }

    std::u16string_view mText;
    long mPos = -1;
    int mCh = -1;
    int mDepth = 0;
};

} // namespace

double ArithmeticUtils::evaluateExpression(const String& text) {
    return ExpressionParser(convertDisplayOperators(text).view()).parse();
}

bool ArithmeticUtils::containsOperator(const String& text) {
    if (StringUtils::isBlank(text)) return false;
    for (char16_t c : convertDisplayOperators(text)) {
        if (c == u'+' || c == u'-' || c == u'/' || c == u'*') return true;
    }
    return false;
}

bool ArithmeticUtils::endsWithOperator(const String& text) {
    if (StringUtils::isBlank(text)) return false;
    return containsOperator(text.substring(text.length() - 1));
}

String ArithmeticUtils::convertDisplayOperators(const String& text) {
    if (text.isNull()) return text;
    String out(u"");
    out.reserve(text.size());
    for (char16_t c : text) {
        switch (c) {
        case u'\u00F7': out.append(u'/'); break;
        case u'\u00D7': out.append(u'*'); break;
        case u'\u2212': out.append(u'-'); break;
        default: out.append(c);
        }
    }
    return out;
}

bool ArithmeticUtils::isMinusOperator(const String& text) {
    return StringUtils::isNotBlank(text) && convertDisplayOperators(text) == u"-";
}

} // namespace common
