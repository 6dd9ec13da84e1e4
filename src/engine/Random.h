#pragma once
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

namespace eng {

// The game's one source of chance; a fixed seed replays a run exactly.
class Random {
  public:
    explicit Random(uint64_t seed) : gen_(seed), seed_(seed) {}
    void reseed(uint64_t seed) {
        gen_.seed(seed);
        seed_ = seed;
    }
    // The seed last given: lets a side show draw chance of its own without taking
    // numbers from the game's sequence.
    uint64_t seed() const { return seed_; }
    // Uniform in [0, 1).
    double next() { return double(gen_() >> 11) * (1.0 / 9007199254740992.0); }

    // The whole state as text, so a game can start again from the very same draw.
    std::string state() const {
        std::ostringstream out;
        out << gen_;
        return out.str();
    }
    // False, the state kept, when the text is no state of this generator.
    bool setState(std::string_view text) {
        std::istringstream in{std::string(text)};
        std::mt19937_64 g;
        if (!(in >> g)) return false;
        in >> std::ws;
        if (!in.eof()) return false;
        gen_ = g;
        return true;
    }

  private:
    std::mt19937_64 gen_;
    uint64_t seed_;
};

}  // namespace eng
