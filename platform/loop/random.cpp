#include "platform/loop/random.h"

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

double ScriptedRandom::next() {
    ++drawn_;
    if (values_.empty()) return fallback_.next();
    double v = values_.front();
    values_.pop_front();
    return v;
}

}  // namespace rt
