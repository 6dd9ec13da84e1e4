// Writes the game's sound effects and music loops as 16-bit mono WAV files into the
// folder given as the only argument. Chiptune voices only, and the same bytes every run.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kPi = 3.14159265358979323846;

enum class Wave { Square, Triangle, Noise };

// Equal temperament: note 69 is 440 Hz and 12 semitones double the frequency, so 81 gives 880 and
// 57 gives 220.
double midi(int n) {
    return 440.0 * std::pow(2.0, (n - 69) / 12.0);
}

// One voice: oscillator, pitch path and envelope; times in seconds. Built by chaining:
// square(0.25).hz(880).env(0.001, 0.05, 0.4, 0.03).
struct Tone {
    Wave wave = Wave::Square;
    double duty = 0.5;
    // Must not be 0: the xorshift in Rng would stay at 0 and the noise would be a constant.
    uint32_t seed = 0x9E3779B9u;
    double f0 = 440.0;   // for noise: how often a new random value is drawn
    double f1 = 0.0;     // end of an exponential glide; 0 keeps f0
    double glide = 0.0;  // 0 glides over the whole tone
    double vol = 1.0;
    double attack = 0.003;
    double decay = 0.0;  // time constant of the fall towards sustain; 0 holds
    double sustain = 0.0;
    double release = 0.01;                   // linear fade over the tone's last moments
    double vibRate = 0.0, vibDepth = 0.0;    // depth in semitones
    double tremRate = 0.0, tremDepth = 0.0;  // depth 0..1
    std::array<int, 4> arp{};                // a chip chord: the pitch cycles through these
    int arpCount = 0;
    double arpRate = 0.0;

    // Like the other setters it changes a copy, so one base voice can be varied without touching
    // it. It sets all three pitch fields: a plain hz(880) or note() also drops a glide set
    // earlier.
    Tone hz(double from, double to = 0.0, double over = 0.0) const {
        Tone t = *this;
        t.f0 = from;
        t.f1 = to;
        t.glide = over;
        return t;
    }
    Tone note(int n) const { return hz(midi(n)); }
    Tone slide(int from, int to) const { return hz(midi(from), midi(to)); }
    Tone gain(double v) const {
        Tone t = *this;
        t.vol = v;
        return t;
    }
    Tone env(double a, double d, double s, double r) const {
        Tone t = *this;
        t.attack = a;
        t.decay = d;
        t.sustain = s;
        t.release = r;
        return t;
    }
    Tone vibrato(double rate, double depth) const {
        Tone t = *this;
        t.vibRate = rate;
        t.vibDepth = depth;
        return t;
    }
    Tone tremolo(double rate, double depth) const {
        Tone t = *this;
        t.tremRate = rate;
        t.tremDepth = depth;
        return t;
    }
    // Entries past the fourth are dropped. The rate counts entries per second, not rounds of the
    // whole chord.
    Tone chord(std::initializer_list<int> semis, double rate) const {
        Tone t = *this;
        t.arpCount = 0;
        for (int s : semis)
            if (t.arpCount < int(t.arp.size())) t.arp[size_t(t.arpCount++)] = s;
        t.arpRate = rate;
        return t;
    }
};

Tone square(double duty = 0.5) {
    Tone t;
    t.duty = duty;
    return t;
}

Tone triangle() {
    Tone t;
    t.wave = Wave::Triangle;
    return t;
}

Tone noise(uint32_t seed) {
    Tone t;
    t.wave = Wave::Noise;
    t.seed = seed;
    return t;
}

// A 32-bit xorshift: the same seed gives the same sequence, which keeps the output files identical
// from run to run. The top 24 bits are scaled to the range from -1 up to just below 1.
struct Rng {
    uint32_t s;
    float next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return float(s >> 8) / float(1 << 23) - 1.0f;
    }
};

// Removes the steps of a naive square wave that alias into audible whistles.
double polyBlep(double t, double dt) {
    // Just after a rising step the correction goes from -1 at t = 0 to 0 at t = dt; before it, the
    // branch below goes from 0 up to 1. Added to a wave that jumps from -1 to 1, both sides meet
    // at 0, so the edge is spread over two samples.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// A mix buffer; a looping one wraps whatever runs past its end back to its start, so the
// loop point has no seam.
struct Buffer {
    std::vector<float> s;
    bool loop = false;

    // Sums into what is there, so overlapping tones mix. A one-shot buffer drops samples outside
    // its range, which lets a tone run past the clip's end.
    void add(long i, double v) {
        const long n = long(s.size());
        if (loop) {
            // The remainder keeps the sign of i: with n = 100, 250 becomes 50 and -1 stays -1,
            // which the next line turns into 99. A looping buffer must not be empty, or this
            // divides by zero.
            i %= n;
            if (i < 0) i += n;
        } else if (i < 0 || i >= n) {
            return;
        }
        s[size_t(i)] += float(v);
    }
};

long samples(double seconds) {
    return std::lround(seconds * kRate);
}

// Renders one tone sample by sample and mixes it in; start and length are in samples. Oscillator
// phase, pitch and decay are carried from one sample to the next, while vibrato, tremolo, attack
// and release are worked out from the time t.
void addTone(Buffer& b, long start, long length, const Tone& k) {
    Rng rng{k.seed};
    double phase = 0.0;
    float held = rng.next();
    const double dur = double(length) / kRate;
    // Glide and decay step by a constant factor per sample.
    const long glideEnd = k.f1 > 0.0 ? samples(k.glide > 0.0 ? k.glide : dur) : 0;
    // The factor is the root that brings f0 to f1 in glideEnd steps: for 900 to 700 Hz over 882
    // samples it is (7/9)^(1/882). A constant ratio makes the glide even in semitones, and after
    // glideEnd the pitch stays at f1.
    const double glideStep = glideEnd > 0 ? std::pow(k.f1 / k.f0, 1.0 / double(glideEnd)) : 1.0;
    // After k.decay seconds the product of these steps is 1/e, about 0.37.
    const double decayStep = k.decay > 0.0 ? std::exp(-1.0 / (k.decay * kRate)) : 1.0;
    std::array<double, 4> arp{};
    for (size_t j = 0; j < arp.size(); ++j) arp[j] = std::pow(2.0, k.arp[j] / 12.0);
    double base = k.f0;
    double fall = 1.0;
    for (long i = 0; i < length; ++i) {
        const double t = double(i) / kRate;
        // Vibrato and chord bend this copy, not base; otherwise their factors would pile up from
        // sample to sample.
        double f = base;
        if (i < glideEnd) base *= glideStep;
        if (k.vibDepth > 0.0)
            f *= std::exp2(k.vibDepth / 12.0 * std::sin(2.0 * kPi * k.vibRate * t));
        // With four entries at a rate of 30, each lasts 1/30 s, or 1470 samples; at t = 0.14 the
        // count is 4, which is entry 0 again.
        if (k.arpCount > 0) f *= arp[size_t(long(t * k.arpRate) % k.arpCount)];
        // At most half a cycle per sample, the highest pitch the rate can carry. It also means
        // that one subtraction below is enough to bring phase back under 1.
        const double dt = std::min(f / kRate, 0.5);

        double v = 0.0;
        switch (k.wave) {
            case Wave::Square:
                v = phase < k.duty ? 1.0 : -1.0;
                v += polyBlep(phase, dt);
                // The wave rises at phase 0 and falls at phase duty. Shifting the phase puts the
                // falling edge at 0 for polyBlep: with a duty of 0.25, phase 0.25 becomes 1.0 and
                // wraps to 0. The 1.0 added keeps the argument from going negative.
                v -= polyBlep(std::fmod(phase + 1.0 - k.duty, 1.0), dt);
                break;
            case Wave::Triangle:
                // Runs from 1 at phase 0 down to -1 at 0.5 and back. It starts at its peak, so it
                // is the attack that lets a triangle tone begin from silence.
                v = 4.0 * std::fabs(phase - 0.5) - 1.0;
                break;
            case Wave::Noise:
                v = held;
                break;
        }
        phase += dt;
        if (phase >= 1.0) {
            phase -= 1.0;
            // Noise takes a new value once per cycle, so its pitch is a draw rate: at 11025 Hz a
            // value is held for 4 samples. Lower rates sound duller.
            held = rng.next();
        }

        double env = k.attack > 0.0 ? std::min(1.0, t / k.attack) : 1.0;
        // fall runs from 1 towards 0, which takes the level from full down to sustain. With decay
        // 0 it stays at 1, so the tone holds full level whatever sustain says.
        env *= k.sustain + (1.0 - k.sustain) * fall;
        fall *= decayStep;
        // The release lies inside the tone's length, not after it, and multiplies whatever level
        // the decay has reached.
        if (k.release > 0.0) env *= std::clamp((dur - t) / k.release, 0.0, 1.0);
        // Swings the level between 1 and 1 - tremDepth, starting at 1: a depth of 0.5 dips to
        // half.
        if (k.tremDepth > 0.0)
            env *= 1.0 - k.tremDepth * 0.5 * (1.0 - std::cos(2.0 * kPi * k.tremRate * t));
        b.add(start + i, v * env * k.vol);
    }
}

void tone(Buffer& b, double at, double dur, const Tone& k) {
    addTone(b, samples(at), samples(dur), k);
}

// Notes one after another, each `len` long, sounding for `gate` of it; 0 rests.
void notes(Buffer& b, double at, double len, std::initializer_list<int> keys, const Tone& k,
           double gate = 1.0) {
    for (int n : keys) {
        // A rest still moves the time on. With len 0.11 and gate 0.8, the fifth entry starts at
        // 0.44 s and sounds for 0.088 s.
        if (n > 0) tone(b, at, len * gate, k.note(n));
        at += len;
    }
}

// Smooths hard edges; on a loop the filter runs round twice so that its state at the
// seam is the one the end leaves behind.
void lowpass(Buffer& b, double cutoff) {
    // A one-pole filter: y moves this share of the way to the input per sample, about 0.575 for a
    // cutoff of 6000 Hz.
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
    // The second pass must read the unfiltered sound again, which b.s no longer holds.
    const std::vector<float> x = b.s;
    double y = 0.0;
    for (int pass = 0; pass < (b.loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < x.size(); ++i) b.s[i] = float(y += a * (x[i] - y));
}

void echo(Buffer& b, double delay, double feedback) {
    const long d = samples(delay);
    const long n = long(b.s.size());
    const std::vector<float> x = b.s;
    for (int pass = 0; pass < (b.loop ? 2 : 1); ++pass)
        for (long i = 0; i < n; ++i) {
            const long j = i - d;
            // Reads the buffer being written, so a repeat is itself repeated: with a feedback of
            // 0.3 the repeats come at 0.3, 0.09 and 0.027. On a loop the first pass finds a dry
            // end when it fills the start, and the second finds the echoes there. A loop's delay
            // must not exceed its length, as n is added just once.
            const float past = j >= 0 ? b.s[size_t(j)] : (b.loop ? b.s[size_t(j + n)] : 0.0f);
            b.s[size_t(i)] = x[size_t(i)] + float(feedback) * past;
        }
}

// ---- Drums shared by the music --------------------------------------------------------

void kick(Buffer& b, long at, double vol) {
    // The pitch drops from 160 to 42 Hz in the first 0.09 s and then stays there while the level
    // dies away.
    addTone(b, at, samples(0.16),
            triangle().hz(160, 42, 0.09).gain(vol).env(0.001, 0.07, 0.0, 0.03));
}

void snare(Buffer& b, long at, double vol) {
    // A noise burst for the rattle over a shorter triangle for the drum's body. The seed is fixed,
    // so hits differ in level alone.
    addTone(b, at, samples(0.14),
            noise(0x51A4Eu).hz(9000, 5000).gain(vol * 0.8).env(0.001, 0.045, 0.0, 0.03));
    addTone(b, at, samples(0.06),
            triangle().hz(240, 150).gain(vol * 0.6).env(0.001, 0.03, 0.0, 0.02));
}

void hat(Buffer& b, long at, double vol) {
    addTone(b, at, samples(0.035),
            noise(0xC0FFEEu).hz(16000).gain(vol).env(0.0005, 0.012, 0.0, 0.01));
}

// One character per step: k kick, s snare, h hat, x kick and hat, '.' none.
void drums(Buffer& b, long stepLen, int bars, std::string_view bar, std::string_view lastBar,
           double vol) {
    for (int r = 0; r < bars; ++r) {
        const std::string_view p = r == bars - 1 ? lastBar : bar;
        for (size_t i = 0; i < p.size(); ++i) {
            // The bar's offset uses the length of the pattern in hand, so bar and lastBar need the
            // same number of steps. With 16 steps, step 14 of the fourth bar lands at step 62.
            const long at = (long(r) * long(p.size()) + long(i)) * stepLen;
            const char c = p[i];
            if (c == 'k' || c == 'x') kick(b, at, vol);
            if (c == 's') snare(b, at, vol);
            if (c == 'h' || c == 'x') hat(b, at, vol * 0.35);
        }
    }
}

// A melody line: one token per step, a note name ("C5", "F#4", "Bb3") starts a note, "-"
// holds it, "." rests, "|" only marks bars.
void melody(Buffer& b, long stepLen, std::string_view line, const Tone& k, double gate = 0.9) {
    // The note being collected. It can't be rendered when it is read, because the "-" tokens after
    // it decide its length.
    struct Pending {
        int key = 0;
        long start = 0;
        long steps = 0;
    } cur;
    auto flush = [&] {
        // Key 0 means that no note is open, so a rest, or a flush before the first note, adds
        // nothing. "E5 - -" with a gate of 0.9 sounds for 2.7 steps.
        if (cur.key > 0)
            addTone(b, cur.start * stepLen, std::lround(double(cur.steps * stepLen) * gate),
                    k.note(cur.key));
        cur = {};
    };
    long step = 0;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '|')) ++i;
        if (i >= line.size()) break;
        size_t j = i;
        while (j < line.size() && line[j] != ' ' && line[j] != '|') ++j;
        const std::string_view tok = line.substr(i, j - i);
        i = j;
        if (tok == "-") {
            if (cur.key > 0) ++cur.steps;
        } else if (tok == ".") {
            flush();
        } else {
            flush();
            static constexpr int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
            // Semitones above C in the same octave. "F#4" gives 5 + 1 + 12 * 5 = 66 and "Bb3"
            // gives 11 - 1 + 12 * 4 = 58. The token is not checked: it needs a letter from A to G,
            // at most one accidental and a one-digit octave.
            int key = kSemis[tok[0] - 'A'];
            size_t p = 1;
            if (tok[p] == '#') ++key, ++p;
            if (tok[p] == 'b') --key, ++p;
            key += 12 * (tok[p] - '0' + 1);
            cur = {key, step, 1};
        }
        // Notes, holds and rests all take one step; bar marks were skipped above and take none.
        ++step;
    }
    // The last note has no token after it that would flush it.
    flush();
}

// ---- Effects --------------------------------------------------------------------------

// Every button press, and every other tick while steering: a soft, dull tick that is over
// before the next one starts, with an attack that does not click.
void makeTurn(Buffer& b) {
    tone(b, 0, 0.02, triangle().hz(900, 700).env(0.0015, 0.004, 0.0, 0.008));
}

void makePopupOpen(Buffer& b) {
    // The first note's 10 ms release runs from 0.06 to 0.07 s, just as the second begins, so one
    // fades into the other without a gap.
    const Tone k = square(0.25).env(0.003, 0.05, 0.3, 0.01);
    tone(b, 0.0, 0.07, k.note(79));
    tone(b, 0.06, 0.14, k.note(84));
}

void makeGameStart(Buffer& b) {
    // Five notes of 0.07 s end at 0.35, where the held top note and its bass two octaves below
    // come in.
    notes(b, 0.0, 0.07, {60, 64, 67, 72, 76}, square().env(0.003, 0.08, 0.5, 0.01), 0.95);
    tone(b, 0.35, 0.4, square(0.25).note(79).env(0.003, 0.2, 0.4, 0.15).vibrato(7, 0.25));
    tone(b, 0.35, 0.4, triangle().note(55).gain(0.8).env(0.003, 0.2, 0.0, 0.15));
}

void makeGetBA(Buffer& b) {
    const Tone k = square(0.25).env(0.001, 0.05, 0.4, 0.03);
    tone(b, 0.0, 0.05, k.slide(83, 88));
    tone(b, 0.045, 0.13, k.slide(88, 95));
}

void makeWaveClear(Buffer& b) {
    const Tone lead = square().env(0.003, 0.1, 0.6, 0.01);
    const Tone harm = square(0.125).gain(0.45).env(0.003, 0.1, 0.6, 0.01);
    // The lead and a quieter harmony take the same three steps; at 3 * 0.09 = 0.27 s the final
    // chord starts.
    notes(b, 0.0, 0.09, {67, 72, 76}, lead, 0.9);
    notes(b, 0.0, 0.09, {64, 67, 72}, harm, 0.9);
    tone(b, 0.27, 0.6, square().note(79).env(0.003, 0.3, 0.5, 0.25).vibrato(6, 0.3));
    tone(b, 0.27, 0.6, square(0.125).note(76).gain(0.45).env(0.003, 0.3, 0.5, 0.25));
    tone(b, 0.27, 0.6, triangle().note(48).gain(0.9).env(0.003, 0.3, 0.0, 0.25));
}

void makeMissionClear(Buffer& b) {
    notes(b, 0.0, 0.11, {72, 72, 72, 0, 68, 70}, square().env(0.003, 0.12, 0.6, 0.01), 0.8);
    notes(b, 0.0, 0.11, {48, 0, 48, 0, 44, 46}, triangle().gain(0.9).env(0.003, 0.15, 0.5, 0.01),
          0.8);
    // One voice plays the whole major chord by cycling its notes 30 times a second. It enters
    // after six steps of 0.11 s, rests included.
    tone(b, 0.66, 0.7, square().note(72).env(0.003, 0.35, 0.5, 0.3).chord({0, 4, 7, 12}, 30));
    tone(b, 0.66, 0.7, triangle().note(48).gain(0.9).env(0.003, 0.35, 0.0, 0.3));
}

void makeCrash(Buffer& b) {
    // The falling draw rate makes the noise duller as it fades.
    tone(b, 0, 0.35, noise(0xBADu).hz(11000, 2500).env(0.001, 0.08, 0.0, 0.1));
    tone(b, 0, 0.18, square().hz(520, 110).gain(0.45).env(0.001, 0.06, 0.0, 0.05));
}

void makeCrashWall(Buffer& b) {
    tone(b, 0, 0.45, noise(0xDEBu).hz(2200, 500).env(0.001, 0.11, 0.0, 0.15));
    tone(b, 0.07, 0.25, noise(0x2B15u).hz(1400, 600).gain(0.6).env(0.002, 0.06, 0.0, 0.1));
    tone(b, 0, 0.3, triangle().hz(130, 38, 0.2).gain(0.9).env(0.001, 0.12, 0.0, 0.08));
}

void makeDeath(Buffer& b) {
    // 44 semitones down in 1.1 s, an even 40 a second, because glides are exponential.
    tone(b, 0, 1.1, square().slide(84, 40).env(0.002, 0.6, 0.3, 0.25).vibrato(9, 0.6));
    tone(b, 0, 1.1, triangle().slide(60, 28).gain(0.6).env(0.002, 0.6, 0.3, 0.25));
}

void makeSkillOn(Buffer& b) {
    tone(b, 0, 0.5,
         square(0.25).hz(260, 1300, 0.35).env(0.003, 0.3, 0.5, 0.12).chord({0, 7, 12}, 40));
}

void makeShield(Buffer& b) {
    tone(b, 0, 0.65,
         triangle().note(72).env(0.02, 0.3, 0.5, 0.2).tremolo(14, 0.5).chord({0, 4, 7, 12}, 24));
    tone(b, 0, 0.65, square(0.125).note(84).gain(0.35).env(0.02, 0.3, 0.4, 0.2).vibrato(12, 0.2));
}

void makeSlow(Buffer& b) {
    tone(b, 0, 0.75, square().hz(880, 180).env(0.005, 0.5, 0.4, 0.2).vibrato(5, 1.2));
    tone(b, 0, 0.75, triangle().hz(440, 90).gain(0.7).env(0.005, 0.5, 0.4, 0.2));
}

void makeDash(Buffer& b) {
    // The slow 0.04 s attack with a rising draw rate makes the noise swell like a rush of air.
    tone(b, 0, 0.35, noise(0xDA5Bu).hz(1500, 14000).gain(0.8).env(0.04, 0.12, 0.0, 0.12));
    tone(b, 0, 0.2, square(0.125).hz(300, 1500).gain(0.5).env(0.002, 0.08, 0.0, 0.05));
}

void makeWarp(Buffer& b) {
    // The vibrato swings the pitch by 4 semitones, a factor of about 1.26 either way, while the
    // two voices glide in opposite directions.
    tone(b, 0, 0.6, square(0.375).hz(200, 1800).env(0.005, 0.35, 0.4, 0.15).vibrato(28, 4));
    tone(b, 0.1, 0.5, triangle().hz(1800, 300).gain(0.6).env(0.02, 0.3, 0.0, 0.15).vibrato(20, 3));
}

void makeCntTime(Buffer& b) {
    // A clock's tick-tock: a bright click, then a lower knock.
    tone(b, 0, 0.03, square().hz(2400).gain(0.7).env(0.0005, 0.006, 0.0, 0.01));
    tone(b, 0, 0.05, noise(0x71Cu).hz(12000).gain(0.5).env(0.0005, 0.004, 0.0, 0.01));
    tone(b, 0.06, 0.06, triangle().hz(1000, 800).gain(0.9).env(0.0005, 0.012, 0.0, 0.02));
}

void makeSnapShot(Buffer& b) {
    // Both clicks share this envelope; hz replaces just the pitch path.
    const Tone click = noise(0x5A95u).env(0.0005, 0.012, 0.0, 0.02);
    tone(b, 0.0, 0.06, click.hz(14000, 6000));
    tone(b, 0.09, 0.12, click.hz(9000, 3000));
    tone(b, 0.09, 0.05, square().hz(1800).gain(0.3).env(0.0005, 0.01, 0.0, 0.01));
}

void makeCntReady(Buffer& b) {
    // Decay 0 holds the tone at full level up to its release, so the sustain of 0 does not silence
    // it.
    tone(b, 0, 0.22, square().note(69).env(0.002, 0.0, 0.0, 0.04));
}

void makeCntSet(Buffer& b) {
    tone(b, 0, 0.22, square().note(74).env(0.002, 0.0, 0.0, 0.04));
}

void makeCntGo(Buffer& b) {
    tone(b, 0, 0.6, square().note(81).env(0.002, 0.3, 0.5, 0.2));
    tone(b, 0, 0.6, square(0.125).note(76).gain(0.45).env(0.003, 0.3, 0.5, 0.2));
}

void makeMiniIntro(Buffer& b) {
    const Tone bass = triangle().gain(0.9).env(0.003, 0.1, 0.4, 0.01);
    // Seven notes of 0.1 s lead to the held note at 0.7 s, while four bass notes of 0.2 s lead to
    // the last one at 0.8 s. Both endings stop at 1.05 s, the clip's length.
    notes(b, 0.0, 0.1, {72, 76, 79, 76, 81, 79, 84}, square(0.25).env(0.003, 0.08, 0.5, 0.01), 0.8);
    notes(b, 0.0, 0.2, {48, 55, 53, 55}, bass, 0.7);
    tone(b, 0.7, 0.35, square(0.25).note(84).env(0.003, 0.15, 0.4, 0.15).vibrato(7, 0.25));
    tone(b, 0.8, 0.25, bass.note(48));
}

void makeMiniStep(Buffer& b) {
    tone(b, 0, 0.09, square(0.25).hz(330, 620).env(0.001, 0.03, 0.0, 0.03));
}

void makeDisappoint(Buffer& b) {
    // The sad trombone: three steps down, then a wobbling sag.
    const Tone k = square().env(0.01, 0.25, 0.6, 0.05).vibrato(5, 0.15);
    notes(b, 0.0, 0.22, {67, 66, 65}, k, 0.9);
    // Keeps k's waveform but replaces its envelope and vibrato, for a longer fade and a wider
    // wobble.
    tone(b, 0.66, 0.65, k.slide(64, 62).env(0.01, 0.25, 0.6, 0.25).vibrato(5, 0.5));
    tone(b, 0.0, 1.3, triangle().slide(43, 38).gain(0.7).env(0.01, 0.0, 0.0, 0.3));
}

void makeDisappointS(Buffer& b) {
    const Tone k = triangle().env(0.002, 0.08, 0.4, 0.04);
    tone(b, 0.0, 0.12, k.note(64));
    tone(b, 0.12, 0.22, k.slide(58, 55));
    tone(b, 0.0, 0.34, square(0.125).slide(52, 43).gain(0.3).env(0.003, 0.1, 0.0, 0.05));
}

void makeClap(Buffer& b) {
    // One generator gives the loudness, pitch and spacing of the claps in turn, so one more draw
    // in between changes the claps after it.
    Rng rng{0xC1A9u};
    double at = 0.0;
    for (int i = 0; i < 22 && at < 1.05; ++i) {
        // Loudness varies between 0.5 and 1. From 0.8 s on it also fades, by half at 0.925 s, and
        // would reach zero at 1.05 s; the loop's time limit keeps the factor from going negative.
        const double vol = (0.75 + 0.25 * rng.next()) * (at < 0.8 ? 1.0 : (1.05 - at) / 0.25);
        // One hand clap is a few quick slaps.
        for (int slap = 0; slap < 3; ++slap)
            tone(b, at + slap * 0.008, 0.05,
                 noise(0xC1A9u + uint32_t(i * 7 + slap))
                     .hz(7000 + 1500 * rng.next())
                     .gain(vol)
                     .env(0.0005, slap == 2 ? 0.015 : 0.004, 0.0, 0.01));
        // The gap to the next clap is between 0.05 and 0.1 s.
        at += 0.05 + 0.025 * (1.0 + rng.next());
    }
}

void makeCheer(Buffer& b) {
    tone(b, 0, 1.4,
         noise(0xC4EEu).hz(3500, 5000).gain(0.45).env(0.04, 0.7, 0.3, 0.4).tremolo(9, 0.4));
    const Tone whoop = square(0.25).gain(0.5).env(0.03, 0.25, 0.3, 0.15).vibrato(8, 0.4);
    // Three overlapping whoops, each rising an octave, start on C, E and G.
    tone(b, 0.0, 0.55, whoop.slide(72, 84));
    tone(b, 0.35, 0.6, whoop.slide(76, 88));
    tone(b, 0.7, 0.6, whoop.slide(79, 91));
}

void makeSmash(Buffer& b) {
    tone(b, 0, 0.5, noise(0x5AA5u).hz(16000, 3000).env(0.0005, 0.06, 0.0, 0.15));
    tone(b, 0, 0.4, triangle().hz(220, 40, 0.18).env(0.0005, 0.15, 0.0, 0.1));
    tone(b, 0, 0.25, square().hz(900, 90).gain(0.4).env(0.0005, 0.07, 0.0, 0.05));
}

void makeMascotHit(Buffer& b) {
    // A cartoon boing: a wobbling rise.
    tone(b, 0, 0.4, triangle().hz(180, 420, 0.25).env(0.002, 0.2, 0.2, 0.1).vibrato(16, 2.0));
    // Twice the triangle's frequencies with the same glide time and vibrato, so the two voices
    // move as one, an octave apart.
    tone(b, 0, 0.4,
         square(0.125).hz(360, 840, 0.25).gain(0.3).env(0.002, 0.2, 0.2, 0.1).vibrato(16, 2.0));
}

// ---- Music ----------------------------------------------------------------------------

// Steps are sixteenth notes of a whole number of samples, so the loop is sample exact.
struct Tempo {
    double bpm;
    long steps;  // the loop's length
    // Rounded to whole samples: 96 bpm gives 6890.625, so 6891, and 64 steps make 441024 samples,
    // about 10 s. main sizes the loop from the same value that the tune is laid out with.
    long step() const { return std::lround(kRate * 60.0 / bpm / 4.0); }
};

// The step counts have to match the bars written by the tunes below, 16 steps to a bar: 4, 8 and 4
// bars. Notes past the loop's end would wrap and sound over its start.
constexpr Tempo kLobbyTempo{96, 64};
constexpr Tempo kIngameTempo{160, 128};
constexpr Tempo kResultTempo{120, 64};

void makeBgmLobby(Buffer& b) {
    const long st = kLobbyTempo.step();
    // Cmaj7 | Am7 | Fmaj7 | G6, an easy sway.
    static constexpr int kChords[4][4] = {
        {60, 64, 67, 71}, {57, 60, 64, 67}, {53, 57, 60, 64}, {55, 59, 62, 64}};
    // Up the chord, then on from its third note with the second half an octave higher: the first
    // bar plays 60, 64, 67, 71, 79, 76, 79, 83.
    static constexpr int kOrder[8] = {0, 1, 2, 3, 2, 1, 2, 3};
    const Tone arp = triangle().gain(0.45).env(0.004, 0.12, 0.3, 0.03);
    const Tone bass = triangle().gain(0.9).env(0.01, 0.4, 0.5, 0.05);
    for (int bar = 0; bar < 4; ++bar) {
        const auto& c = kChords[bar];
        for (int i = 0; i < 8; ++i)
            addTone(b, (bar * 16 + i * 2) * st, 2 * st, arp.note(c[kOrder[i]] + (i >= 4 ? 12 : 0)));
        addTone(b, bar * 16 * st, 7 * st, bass.note(c[0] - 24));
        // 17 below the root is a fifth above the bar's first bass note: over 60 the bass goes 36,
        // 43, 48.
        addTone(b, (bar * 16 + 8) * st, 6 * st, bass.note(c[0] - 17));
        addTone(b, (bar * 16 + 14) * st, 2 * st, bass.note(c[0] - 12));
    }
    // A row is one bar of 16 tokens. A missing or extra one shifts the rest of the tune against
    // the chords and drums.
    melody(b, st,
           "E5 - - - . . G5 - A5 - G5 - E5 - - . |"
           "C5 - - - D5 - E5 - - - - . . . . . |"
           "F5 - - - E5 - C5 - A4 - - - C5 - D5 - |"
           "D5 - - - - - . . B4 - C5 - D5 - - . ",
           square(0.25).gain(0.42).env(0.01, 0.3, 0.55, 0.06).vibrato(5, 0.12));
    drums(b, st, 4, "k...h...k.k.h...", "k...h...k.k.h.hh", 0.55);
    // The delay is three steps, so the repeats fall on the sixteenth grid.
    echo(b, 3 * double(st) / kRate, 0.3);
    lowpass(b, 6000);
}

void makeBgmIngame(Buffer& b) {
    const long st = kIngameTempo.step();
    // Am | F | C | G | Am | F | G | E, driven by octave eighths and a sixteenth arpeggio.
    static constexpr int kRoots[8] = {45, 41, 48, 43, 45, 41, 43, 40};
    // Semitones from a bar's root to its third: 3 for the minor chords, 4 for the major ones. It
    // must stay in step with kRoots.
    static constexpr int kThird[8] = {3, 4, 4, 4, 3, 4, 4, 4};
    const Tone bass = square().gain(0.5).env(0.002, 0.05, 0.55, 0.015);
    const Tone arp = square(0.125).gain(0.18).env(0.001, 0.04, 0.3, 0.01);
    for (int bar = 0; bar < 8; ++bar) {
        const int r = kRoots[bar];
        // Eighth notes alternate between the root an octave down and the root itself, 33 and 45 in
        // the first bar. They sound for 1.6 of their 2 steps, which keeps them apart.
        for (int i = 0; i < 8; ++i)
            addTone(b, (bar * 16 + i * 2) * st, std::lround(1.6 * st),
                    bass.note(r - 12 + (i % 2) * 12));
        // Root, third, fifth and octave, two octaves up: 69, 72, 76, 81 in the first bar.
        const int tones[4] = {r + 24, r + 24 + kThird[bar], r + 31, r + 36};
        for (int i = 0; i < 16; ++i) addTone(b, (bar * 16 + i) * st, st, arp.note(tones[i % 4]));
    }
    melody(b, st,
           "A5 - - . E5 - A5 - C6 - B5 - A5 - E5 - |"
           "F5 - - . A5 - C6 - - - A5 - F5 - - - |"
           "G5 - - . C6 - E6 - D6 - C6 - G5 - E5 - |"
           "D5 - - . G5 - B5 - D6 - - - B5 - G5 - |"
           "A5 - - . E5 - A5 - C6 - B5 - A5 - C6 - |"
           "D6 - - . C6 - A5 - F5 - A5 - C6 - - - |"
           "B5 - - . D6 - B5 - G5 - A5 - B5 - D6 - |"
           "E6 - - - - - - - G#5 - - - B5 - - - ",
           square(0.25).gain(0.38).env(0.003, 0.15, 0.6, 0.02).vibrato(6, 0.08), 0.85);
    // The last bar's run of snares leads back into the loop's start.
    drums(b, st, 8, "x.h.s.h.x.hks.h.", "x.h.s.h.x.s.ssss", 0.7);
    lowpass(b, 9000);
}

void makeBgmResult(Buffer& b) {
    const long st = kResultTempo.step();
    // C | F | G | C, a bouncing bass under offbeat chords.
    static constexpr int kRoots[4] = {48, 41, 43, 48};
    // Semitones above the bar's root: over 48 the bass plays 48, 60, 55, 60, 48, 60, 55, 52.
    static constexpr int kLine[8] = {0, 12, 7, 12, 0, 12, 7, 4};
    const Tone bass = triangle().gain(0.9).env(0.002, 0.06, 0.4, 0.02);
    const Tone chord = square(0.125).gain(0.16).env(0.002, 0.05, 0.3, 0.02);
    for (int bar = 0; bar < 4; ++bar) {
        const int r = kRoots[bar];
        for (int i = 0; i < 8; ++i)
            addTone(b, (bar * 16 + i * 2) * st, std::lround(1.7 * st), bass.note(r + kLine[i]));
        // Steps 2, 6, 10 and 14 lie halfway between the beats. All four bars are major, so one set
        // of offsets serves them.
        for (int off = 2; off < 16; off += 4)
            for (int n : {r + 24, r + 28, r + 31})
                addTone(b, (bar * 16 + off) * st, std::lround(1.5 * st), chord.note(n));
    }
    melody(b, st,
           "C6 - G5 - E5 - G5 - C6 - D6 - E6 - C6 - |"
           "A5 - - - C6 - A5 - F5 - A5 - C6 - - - |"
           "B5 - D6 - G5 - B5 - D6 - E6 - F6 - D6 - |"
           "E6 - - - C6 - - - G5 - A5 - C6 - - . ",
           square().gain(0.34).env(0.003, 0.1, 0.55, 0.02).vibrato(6, 0.1), 0.8);
    drums(b, st, 4, "k.h.s.h.k.k.s.h.", "k.h.s.h.k.k.s.ss", 0.6);
    echo(b, 3 * double(st) / kRate, 0.25);
    lowpass(b, 8000);
}

// ---- Output ---------------------------------------------------------------------------

struct Sound {
    const char* name;
    // Not used for music, whose length comes from loop.
    double seconds;
    double rmsDb;  // loudness aimed at; the peak ceiling may hold it lower
    void (*make)(Buffer&);
    const Tempo* loop = nullptr;  // music: a seamless loop of the tempo's length
};

// Effects sit near -17 dBFS RMS, frequent small sounds lower, the music well under them.
const Sound kSounds[] = {
    {"turn", 0.02, -32, makeTurn},
    {"popupOpen", 0.2, -19, makePopupOpen},
    {"gameStart", 0.75, -17, makeGameStart},
    {"getBA", 0.18, -18, makeGetBA},
    {"waveClear", 0.9, -17, makeWaveClear},
    {"missionClear", 1.36, -16, makeMissionClear},
    {"crash", 0.35, -17, makeCrash},
    {"crashWall", 0.45, -17, makeCrashWall},
    {"death", 1.1, -17, makeDeath},
    {"skillOn", 0.5, -17, makeSkillOn},
    {"shield", 0.65, -17, makeShield},
    {"slow", 0.75, -17, makeSlow},
    {"dash", 0.35, -17, makeDash},
    {"warp", 0.6, -17, makeWarp},
    {"cntTime", 0.12, -21, makeCntTime},
    {"snapShot", 0.21, -19, makeSnapShot},
    {"cntReady", 0.22, -18, makeCntReady},
    {"cntSet", 0.22, -18, makeCntSet},
    {"cntGo", 0.6, -17, makeCntGo},
    {"miniIntro", 1.05, -17, makeMiniIntro},
    {"miniStep", 0.09, -21, makeMiniStep},
    {"disappoint", 1.32, -17, makeDisappoint},
    {"disappoint_s", 0.34, -18, makeDisappointS},
    {"clap", 1.1, -19, makeClap},
    {"cheer", 1.4, -18, makeCheer},
    {"smash", 0.5, -16, makeSmash},
    {"mascotHit", 0.4, -18, makeMascotHit},
    {"bgmLobby", 0, -25, makeBgmLobby, &kLobbyTempo},
    {"bgmIngame", 0, -24, makeBgmIngame, &kIngameTempo},
    {"bgmResult", 0, -24, makeBgmResult, &kResultTempo},
};

constexpr double kPeakCeiling = 0.89;  // -1 dBFS

// Pulses narrower than half carry a constant offset (a 25 % duty averages -0.5), which
// wastes headroom, adds up when sounds overlap and thumps as a sound starts and stops. A
// high-pass far below the notes takes it away; on a loop it runs round twice, as the
// low-pass does, and starts from the loop's last sample.
void removeOffset(Buffer& b) {
    constexpr double kCutoff = 20.0;
    // About 0.997 at this rate: a constant input adds nothing to y, which then shrinks by this
    // factor per sample until the offset is gone.
    const double r = std::exp(-2.0 * kPi * kCutoff / kRate);
    const std::vector<float> x = b.s;
    double y = 0.0, previous = b.loop ? x.back() : 0.0;
    for (int pass = 0; pass < (b.loop ? 2 : 1); ++pass)
        for (size_t i = 0; i < x.size(); ++i) {
            y = x[i] - previous + r * y;
            previous = x[i];
            b.s[i] = float(y);
        }
}

// Scales the whole buffer by one gain, the smaller of the one that reaches the loudness and the
// one that puts the peak at the ceiling. For -20 dB and an RMS of 0.05 the first is 2; with a peak
// of 0.5 the second is 1.78 and wins.
void level(Buffer& b, double rmsDb) {
    double sum = 0.0, peak = 0.0;
    for (float v : b.s) {
        sum += double(v) * v;
        peak = std::max(peak, double(std::fabs(v)));
    }
    // A silent buffer has no RMS to divide by and is left as it is.
    if (peak <= 0.0) return;
    const double rms = std::sqrt(sum / double(b.s.size()));
    const double gain = std::min(std::pow(10.0, rmsDb / 20.0) / rms, kPeakCeiling / peak);
    for (float& v : b.s) v = float(v * gain);
    // An effect always ends at rest, whatever its last tone did.
    if (!b.loop) {
        // The last sample is multiplied by 0 and the 132 before the end rise from there. A loop is
        // left out, since the fade would be heard as a gap at the seam.
        const size_t fade = std::min(b.s.size(), size_t(samples(0.003)));
        for (size_t i = 0; i < fade; ++i) b.s[b.s.size() - 1 - i] *= float(i) / float(fade);
    }
}

// Low byte first, as WAV wants it, whatever the byte order of the machine: 0x1234 becomes 34 12.
void put16(std::string& out, uint16_t v) {
    out += char(v & 0xFF);
    out += char(v >> 8);
}

void put32(std::string& out, uint32_t v) {
    put16(out, uint16_t(v & 0xFFFF));
    put16(out, uint16_t(v >> 16));
}

bool writeWav(const std::filesystem::path& path, const std::vector<float>& s) {
    const uint32_t dataBytes = uint32_t(s.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    // The RIFF size leaves out the 8 bytes of its own tag and size field: a 44-byte header plus
    // the data, less 8.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, kRate);
    // Bytes per second, then below it bytes per frame and bits per sample; all three follow from
    // 16-bit mono and must change together.
    put32(out, kRate * 2);
    put16(out, 2);
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    // Full scale maps to 32767 on both sides. Without the clamp a sample beyond it would wrap to
    // the opposite sign.
    for (float v : s)
        put16(out, uint16_t(int16_t(std::lround(std::clamp(double(v), -1.0, 1.0) * 32767.0))));
    std::ofstream f(path, std::ios::binary);
    f.write(out.data(), std::streamsize(out.size()));
    // A failed open leaves the stream in a failed state, so this one test covers the open as well
    // as the write.
    return bool(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code ec;
    // A folder that already exists is no error here.
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        std::fprintf(stderr, "cannot create %s: %s\n", argv[1], ec.message().c_str());
        return 1;
    }
    for (const Sound& snd : kSounds) {
        Buffer b;
        b.loop = snd.loop != nullptr;
        // The makers add to the buffer, so it must have its final length and be zero before they
        // run.
        b.s.assign(size_t(b.loop ? snd.loop->steps * snd.loop->step() : samples(snd.seconds)),
                   0.0f);
        snd.make(b);
        // Taking out the offset changes both RMS and peak, so it has to come before level measures
        // them.
        removeOffset(b);
        level(b, snd.rmsDb);
        const auto path = folder / (std::string(snd.name) + ".wav");
        // Stops at the first failure; files written before it stay in the folder.
        if (!writeWav(path, b.s)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
    }
    return 0;
}
