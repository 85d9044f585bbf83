#include "common/records/HttpStatus.h"

namespace common {

bool HttpStatus::isSuccess(int statusCode) noexcept {
    return statusCode >= 200 && statusCode <= 299;
}

} // namespace common
