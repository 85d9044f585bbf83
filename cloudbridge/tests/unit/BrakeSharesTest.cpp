// How a brake keyed on a name any client may send is shared by its requesters' prefixes
// (BrakeShares): who passes where a network has used its share, and the keys of its rows.
#include "cloudbridge/service/shares/BrakeShares.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cloudbridge::service {
namespace {

using Level = BrakeShares::Level;

TEST(BrakeSharesTest, TheOwnersNetworkKeepsItsShareAndTheFullOnesAreHeld) {
    // Four uses in all; each level as {parts about, the requester's part's uses, the most another used}.
    struct Case {
        const char* what;
        std::vector<Level> levels;
        bool passes;
    };
    const Level alone{1, 0, 0};
    const Case cases[] = {
        {"a requester alone below its share", {{1, 3, 0}, {1, 3, 0}, {1, 3, 0}, {1, 3, 0}}, true},
        {"a requester alone at its share", {{1, 4, 0}, {1, 4, 0}, {1, 4, 0}, {1, 4, 0}}, false},
        {"a /16 of its own in a /8 another /16 used up", {{1, 4, 0}, {2, 0, 4}, alone, alone}, true},
        {"another address of the /16 that used it up", {{1, 4, 0}, {1, 4, 0}, {2, 0, 4}, alone}, false},
        {"a newcomer once its /8 took twice its share", {{1, 8, 0}, {3, 0, 4}, alone, alone}, false},
        {"a newcomer where no part is past its share", {{1, 4, 0}, {4, 0, 1}, alone, alone}, false},
        {"a /8 of its own beside many that used theirs", {{9, 0, 4}, alone, alone, alone}, true},
    };
    for (const Case& c : cases) {
        const auto shares = BrakeShares::shares(4, c.levels);
        const bool passes = BrakeShares::passes(c.levels, shares, 1, [&](std::size_t level, long long share) {
            return c.levels[level].own + 1 <= share;
        });
        EXPECT_EQ(passes, c.passes) << c.what;
    }
}

TEST(BrakeSharesTest, EachPrefixsRowLiesInItsParentsRangeAndNoOtherSubjects) {
    const auto keys = BrakeShares::keys("sign-in:a@example.org", "10.1.2.3");
    ASSERT_EQ(keys.size(), 4u);
    std::string parent = "sign-in:a@example.org";
    for (const std::string& key : keys) {
        EXPECT_TRUE(key > BrakeShares::partsFrom(parent) && key < BrakeShares::partsTo(parent)) << key;
        parent = key;
    }
    for (const std::string other : {"sign-in:a@example.org ", "sign-in:a@example.orgx", "sign-in:a@example.or"})
        EXPECT_FALSE(other >= BrakeShares::partsFrom("sign-in:a@example.org") &&
                     other < BrakeShares::partsTo("sign-in:a@example.org"))
            << other;
    EXPECT_EQ(BrakeShares::keys("mail:b@example.org", "unix-socket").size(), 1u)
        << "an address that is not IP is one part";
}

}  // namespace
}  // namespace cloudbridge::service
