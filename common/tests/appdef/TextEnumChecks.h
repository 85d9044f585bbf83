#pragma once

// Table checks shared by the enumeration tests: one call walks an enumeration's whole
// constant table (order, names, ordinals, texts and the lookups that must find each one).

#include "common/lang/TextEnum.h"
#include "common/text/Exceptions.h"
#include "common/text/String.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace enumtest {

struct Row {
    Row(std::string_view constantName, std::u16string_view constantText = {})
        : name(constantName), text(constantText) {}
    std::string_view name;
    std::u16string_view text; // unused for enumerations without a text form
};

template <typename E>
constexpr bool hasText = requires(const E& e) { e.getText(); };

/// Checks the constants of E against the rows, in declaration order.
template <typename E>
void expectConstants(const std::vector<Row>& rows) {
    const auto& all = E::values();
    ASSERT_EQ(all.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(std::string(row.name));
        const E& constant = all[i];
        EXPECT_EQ(constant.ordinal(), static_cast<int>(i));
        EXPECT_EQ(constant.name(), row.name);
        EXPECT_EQ(E::valueOf(row.name), constant);
        EXPECT_EQ(E::fromOrdinal(static_cast<int>(i)), constant);
        if constexpr (hasText<E>) {
            EXPECT_EQ(constant.getText(), row.text);
            EXPECT_EQ(E::fromString(common::String(row.text)), constant);
        } else {
            EXPECT_TRUE(row.text.empty()) << "the enumeration has no text form";
        }
    }
    EXPECT_FALSE(E::fromOrdinal(static_cast<int>(rows.size())).has_value());
    EXPECT_FALSE(E::fromOrdinal(-1).has_value());
}

/// valueOf of a name that no constant has fails with an error that carries the name.
template <typename E>
void expectValueOfFails(std::string_view name) {
    try {
        (void)E::valueOf(name);
        ADD_FAILURE() << "valueOf accepted " << name;
    } catch (const common::InvalidArgumentException& e) {
        EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
    }
}

} // namespace enumtest
