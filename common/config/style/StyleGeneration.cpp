/*
 * Keeps the count in one function-local atomic that starts at 1, so it is ready even for
 * constructors of other static objects.
 */
#include "common/config/style/StyleGeneration.h"

#include <atomic>

namespace common {

namespace {

std::atomic<std::uint64_t>& count() {
    static std::atomic<std::uint64_t> generation{1};
    return generation;
}

} // namespace

std::uint64_t StyleGeneration::current() noexcept { return count().load(std::memory_order_acquire); }

void StyleGeneration::advance() noexcept { count().fetch_add(1, std::memory_order_acq_rel); }

} // namespace common
