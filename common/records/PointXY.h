#pragma once

#include <cstdint>

namespace common {

/// An integer point, fixed when made.
class PointXY {
public:
    PointXY(int32_t x, int32_t y) noexcept;

    int32_t getX() const noexcept;
    int32_t getY() const noexcept;

private:
    int32_t mX;
    int32_t mY;
};

} // namespace common
