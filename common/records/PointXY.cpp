#include "common/records/PointXY.h"

namespace common {

PointXY::PointXY(int32_t x, int32_t y) noexcept : mX(x), mY(y) {}

int32_t PointXY::getX() const noexcept { return mX; }

int32_t PointXY::getY() const noexcept { return mY; }

} // namespace common
