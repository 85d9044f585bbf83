#pragma once

#include "common/text/String.h"

#include <vector>

namespace app {

/// The grid of the special-character keys: equal squares without spacing, row r at y = r ×
/// the key height, key i at x = i × the key width; shorter rows leave room to their right.
class SpecialCharactersFlowLayout {
public:
    struct Frame {
        double x, y, width, height;
        bool operator==(const Frame&) const = default;
    };

    explicit SpecialCharactersFlowLayout(std::vector<std::vector<common::String>> rows) : specialCharacters(std::move(rows)) {}

    Frame frameOf(std::size_t section, std::size_t item) const;
    /// Every key's frame, rows in order and keys in order within a row.
    std::vector<Frame> layoutAttributesForElements() const;
    /// The widest row's width by the rows' height; 0 by 0 without rows.
    std::pair<double, double> collectionViewContentSize() const;

    std::vector<std::vector<common::String>> specialCharacters;
    double cellWidth = 35.0;
    double cellHeight = 35.0;
};

}  // namespace app
