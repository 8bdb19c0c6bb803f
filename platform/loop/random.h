#pragma once
// The one source of randomness: uniform numbers in [0, 1). Tests seed it or
// script the values it returns.
#include <cstdint>
#include <deque>
#include <random>

namespace rt {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual double next() = 0;  // uniform in [0, 1)
    // floor(next() * n), for n >= 1.
    int below(int n);
};

// The same seed gives the same numbers on every machine and every run.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint64_t seed = 0x5eed) : gen_(seed), seed_(seed) {}
    double next() override;
    void reseed(uint64_t s) {
        gen_.seed(s);
        seed_ = s;
    }
    uint64_t seed() const { return seed_; }

private:
    std::mt19937_64 gen_;
    uint64_t seed_;
};

// A new seed at each call, from the system's entropy and the clock: what a
// program that should not repeat itself starts its SeededRandom with.
uint64_t systemSeed();

// Returns the queued values in order; when they run out, falls back to a seeded source.
class ScriptedRandom : public RandomSource {
public:
    void push(double v) { values_.push_back(v); }
    template <class It>
    void push(It b, It e) { values_.insert(values_.end(), b, e); }
    size_t remaining() const { return values_.size(); }
    size_t drawn() const { return drawn_; }
    double next() override;

private:
    std::deque<double> values_;
    SeededRandom fallback_{1};
    size_t drawn_ = 0;
};

}  // namespace rt
