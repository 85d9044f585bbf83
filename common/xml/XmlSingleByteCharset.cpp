#include "common/xml/XmlSingleByteCharset.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_err.h>

#include <memory>

namespace common {

namespace {

struct ConverterCloser {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};

int decodeByte(UConverter* converter, unsigned char byte) {
    ucnv_reset(converter);
    UErrorCode status = U_ZERO_ERROR;
    UChar out[4];
    const char input = static_cast<char>(byte);
    int32_t length = ucnv_toUChars(converter, out, 4, &input, 1, &status);
    // A byte that maps to more than one character cannot be described by a table.
    if (U_FAILURE(status) || length != 1) return -1;
    return out[0];
}

} // namespace

bool XmlSingleByteCharset::fillTable(const char* name, int (&table)[256]) {
    if (name == nullptr) return false;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(name, &status));
    if (U_FAILURE(status) || !converter || ucnv_getMaxCharSize(converter.get()) != 1) return false;
    // Undefined bytes must fail, not become a substitution character.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status)) return false;
    for (int byte = 0; byte < 256; ++byte) table[byte] = decodeByte(converter.get(), static_cast<unsigned char>(byte));
    return true;
}

} // namespace common
