#include "platform/loop/random.h"

#include <chrono>
#include <cmath>

namespace rt {

int RandomSource::below(int n) {
    if (n <= 1) return 0;
    double f = std::floor(next() * n);
    if (!(f >= 0)) return 0;  // also NaN from a scripted value
    if (f >= n - 1) return n - 1;
    return static_cast<int>(f);
}

double SeededRandom::next() {
    // The top 53 bits as the mantissa: every value is k / 2^53, so never 1.
    return static_cast<double>(gen_() >> 11) * 0x1.0p-53;
}

uint64_t systemSeed() {
    uint64_t s = 0;
    try {
        std::random_device rd;
        s = (uint64_t(rd()) << 32) ^ uint64_t(rd());
    } catch (...) {
        // No entropy source: the clock alone still differs between starts.
    }
    // Mixed with the clock (splitmix64), so that even a random_device that
    // repeats itself gives a new seed at each start.
    uint64_t z = s ^ uint64_t(std::chrono::steady_clock::now().time_since_epoch().count()) ^
                 (uint64_t(std::chrono::system_clock::now().time_since_epoch().count()) << 1);
    z += 0x9e3779b97f4a7c15ull;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

double ScriptedRandom::next() {
    ++drawn_;
    if (values_.empty()) return fallback_.next();
    double v = values_.front();
    values_.pop_front();
    return v;
}

}  // namespace rt
