// One process's changes of a stored list since its base, replayed onto the list another process
// left on disk: what it dropped goes, what it added joins, and the other's entries stay.

#include "common/io/ListChanges.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using List = std::vector<std::string>;

/// Entries "<key>=<value>": told apart by the key alone.
std::string keyOf(const std::string& entry) { return entry.substr(0, entry.find('=')); }

TEST(ListChangesTest, OnlyWhatThisProcessChangedSinceItsBaseMovesTheDisksList) {
    struct Case {
        const char* what;
        List onDisk, base, mine, expected;
    } cases[] = {
        {"the other's additions stay beside mine", {"a", "x"}, {"a"}, {"a", "b"}, {"a", "x", "b"}},
        {"what I dropped goes, the other's stays", {"a", "b", "x"}, {"a", "b"}, {"b"}, {"b", "x"}},
        {"what the other dropped stays gone", {"x"}, {"a", "x"}, {"a", "x"}, {"x"}},
        {"an entry both added is kept once, as the disk has it", {"a=disk"}, {}, {"a=mine"}, {"a=disk"}},
        {"a first write onto a missing file", {}, {}, {"a", "b"}, {"a", "b"}},
        {"dropping all of mine keeps the other's", {"a", "x"}, {"a"}, {}, {"x"}},
        {"a key twice on disk is kept once", {"x", "x"}, {}, {}, {"x"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(common::replayListChanges(c.onDisk, c.base, c.mine, keyOf), c.expected);
    }
}

}  // namespace
