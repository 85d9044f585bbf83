/*
 * Works out the key grid's frames and overall size from the public rows and cell sizes, with
 * nothing cached, so a change to either shows in the next call.
 */
#include "search/SpecialCharactersFlowLayout.h"

#include <algorithm>

namespace app {

// The indexes are not checked against the rows. With 35 by 35 cells, section 1 and item 2 give x
// 70, y 35.
SpecialCharactersFlowLayout::Frame SpecialCharactersFlowLayout::frameOf(std::size_t section, std::size_t item) const {
    return Frame{cellWidth * static_cast<double>(item), cellHeight * static_cast<double>(section), cellWidth,
                 cellHeight};
}

std::vector<SpecialCharactersFlowLayout::Frame> SpecialCharactersFlowLayout::layoutAttributesForElements() const {
    std::vector<Frame> frames;
    for (std::size_t section = 0; section < specialCharacters.size(); ++section) {
        for (std::size_t item = 0; item < specialCharacters[section].size(); ++item) {
            frames.push_back(frameOf(section, item));
        }
    }
    return frames;
}

// Rows of 3 and 5 keys give 175 by 70.
std::pair<double, double> SpecialCharactersFlowLayout::collectionViewContentSize() const {
    std::size_t widest = 0;
    for (const auto& row : specialCharacters) widest = std::max(widest, row.size());
    return {static_cast<double>(widest) * cellWidth, static_cast<double>(specialCharacters.size()) * cellHeight};
}

}  // namespace app
