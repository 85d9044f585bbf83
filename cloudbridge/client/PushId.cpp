/*
 * Makes 20-character keys under one process-wide lock, from the time in base 64 and twelve random
 * digits that are drawn anew only when the time differs from the last call's.
 */
#include "cloudbridge/client/PushId.h"

#include <array>
#include <chrono>
#include <mutex>
#include <random>

namespace cloudbridge {

namespace {
constexpr char Alphabet[] = "-0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz";
}

std::string PushId::make(std::uint64_t now) {
    static std::mutex mutex;
    static std::uint64_t lastTime = 0;
    static std::array<int, 12> lastRandom{};
    std::lock_guard lock(mutex);
    if (now == lastTime) {
        // The same millisecond: the random part counts up, so the key still sorts after the last.
        int i = 11;
        while (i >= 0 && lastRandom[i] == 63) lastRandom[i--] = 0;
        // Digits ending 5, 63, 63 become 6, 0, 0: full digits roll over and the next one to the
        // left takes the carry.
        if (i >= 0) ++lastRandom[i];
    } else {
        static std::random_device device;
        for (auto& digit : lastRandom) digit = static_cast<int>(device() % 64);
        lastTime = now;
    }
    std::string key(20, '-');
    // Filled from the back, as the remainder is the lowest digit: 65 gives "------00".
    for (int i = 7; i >= 0; --i) {
        key[i] = Alphabet[now % 64];
        now /= 64;
    }
    for (int i = 0; i < 12; ++i) key[8 + i] = Alphabet[lastRandom[i]];
    return key;
}

std::string PushId::make() {
    auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return make(static_cast<std::uint64_t>(now.count()));
}

}  // namespace cloudbridge
