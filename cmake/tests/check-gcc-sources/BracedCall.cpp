// The check's own fixture: GCC finds the braced list ambiguous between the explicit constructor
// and the copy and move constructors, which clang does not.
#include <string>
#include <utility>
#include <vector>

namespace {

class Tree {
public:
    explicit Tree(const std::vector<std::pair<std::string, std::string>>& rows) : mRows(rows.size()) {}
    std::size_t rows() const { return mRows; }

private:
    std::size_t mRows;
};

}  // namespace

std::size_t oneRow() { return Tree({{"", "{}"}}).rows(); }
