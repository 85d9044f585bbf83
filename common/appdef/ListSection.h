#pragma once

#include "common/text/String.h"

#include <cstdint>

namespace common {

/// Where a titled section begins in a long list of rows.
class ListSection {
public:
    ListSection(std::int32_t position, const String& title) : mPosition(position), mTitle(title) {}

    std::int32_t getPosition() const { return mPosition; }
    void setPosition(std::int32_t position) { mPosition = position; }
    const String& getTitle() const { return mTitle; }
    void setTitle(const String& title) { mTitle = title; }

private:
    std::int32_t mPosition;
    String mTitle;
};

} // namespace common
