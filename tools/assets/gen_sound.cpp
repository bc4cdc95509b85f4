// The game's effects and music, synthesized: kicks, whistles, card sounds,
// crowd noise, jingles, and eleven short music loops with chords, bass, drums
// and a melody. It writes 16-bit mono WAV under sfx-src/; tools/make-sounds.sh
// encodes them to Ogg Vorbis under sfx/ and adds the spoken commentary.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "assets.h"

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Wave = std::vector<float>;

int samplesOf(double seconds) { return static_cast<int>(seconds * kRate); }

double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Adds `src` into `dst` at `at` samples, times `gain`; with `wrap` the part
// past the end comes round to the start (for seamless loops).
void mix(Wave& dst, const Wave& src, int at, float gain, bool wrap = false) {
  const int n = static_cast<int>(dst.size());
  for (size_t i = 0; i < src.size(); ++i) {
    int k = at + static_cast<int>(i);
    if (k >= n) {
      if (!wrap || n == 0) break;
      k %= n;
    }
    if (k >= 0) dst[static_cast<size_t>(k)] += src[i] * gain;
  }
}

// Attack-release envelope value at time t of a note `length` seconds long.
float envelope(double t, double length, double attack, double release) {
  if (t < attack) return static_cast<float>(t / attack);
  if (t > length - release) return static_cast<float>(std::max(0.0, (length - t) / release));
  return 1.0f;
}

// One-pole filters. With `wrap` the filter runs over the loop once before
// the pass that counts, so that its state at the start is the one the end
// leaves and the loop point does not click.
void lowpass(Wave& w, double cutoff, bool wrap = false) {
  const double a = 1.0 - std::exp(-2.0 * kPi * cutoff / kRate);
  double y = 0;
  if (wrap)
    for (float s : w) y += a * (s - y);
  for (auto& s : w) s = static_cast<float>(y += a * (s - y));
}

void highpass(Wave& w, double cutoff, bool wrap = false) {
  Wave low = w;
  lowpass(low, cutoff, wrap);
  for (size_t i = 0; i < w.size(); ++i) w[i] -= low[i];
}

void normalize(Wave& w, float peak) {
  float m = 0;
  for (float s : w) m = std::max(m, std::fabs(s));
  if (m > 0)
    for (auto& s : w) s *= peak / m;
}

// A soft room: a few feedback delays mixed under the dry sound.
void room(Wave& w, float amount, bool wrap) {
  const int delays[] = {1117, 1543, 1913, 2371};
  Wave wet(w.size(), 0.0f);
  for (int d : delays) {
    Wave line(w.size(), 0.0f);
    for (size_t i = 0; i < w.size(); ++i) {
      const size_t j = (i + w.size() - static_cast<size_t>(d)) % w.size();
      const bool back = i >= static_cast<size_t>(d) || wrap;
      line[i] = w[i] + (back ? line[j] * 0.55f : 0.0f);
    }
    for (size_t i = 0; i < w.size(); ++i) wet[i] += line[i];
  }
  lowpass(wet, 3500, wrap);
  for (size_t i = 0; i < w.size(); ++i) w[i] += wet[i] * amount * 0.25f;
}

// ---------------------------------------------------------------- voices

// A tone of a few harmonics with a gentle vibrato.
Wave tone(double hz, double length, const std::vector<float>& harmonics, double attack,
          double release, double vibrato = 0.0) {
  Wave w(static_cast<size_t>(samplesOf(length)));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    phase += 2 * kPi * hz * (1.0 + vibrato * std::sin(2 * kPi * 5.5 * t)) / kRate;
    double s = 0;
    for (size_t h = 0; h < harmonics.size(); ++h) s += harmonics[h] * std::sin(phase * (h + 1));
    w[i] = static_cast<float>(s) * envelope(t, length, attack, release);
  }
  return w;
}

// A plucked string (Karplus-Strong), like a nylon guitar or a harp.
Wave pluck(double hz, double length, std::mt19937& rng, float brightness = 0.5f) {
  const int period = std::max(2, static_cast<int>(kRate / hz));
  std::uniform_real_distribution<float> noise(-1, 1);
  std::vector<float> ring(static_cast<size_t>(period));
  for (auto& s : ring) s = noise(rng);
  Wave w(static_cast<size_t>(samplesOf(length)));
  float previous = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const size_t k = i % ring.size();
    const float s = ring[k];
    ring[k] = 0.996f * (brightness * s + (1 - brightness) * 0.5f * (s + previous));
    previous = s;
    w[i] = s * envelope(double(i) / kRate, length, 0.002, 0.05);
  }
  lowpass(w, 4000);
  return w;
}

// A sine that falls in pitch, with an exponential decay: kick drum, ball kick.
Wave thump(double fromHz, double toHz, double length, double decay) {
  Wave w(static_cast<size_t>(samplesOf(length)));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = toHz + (fromHz - toHz) * std::exp(-t * 30);
    phase += 2 * kPi * hz / kRate;
    w[i] = static_cast<float>(std::sin(phase) * std::exp(-t / decay)) *
           envelope(t, length, 0.001, 0.01);
  }
  return w;
}

// Noise with an exponential decay, then filtered.
Wave burst(double length, double decay, double low, double high, std::mt19937& rng) {
  std::uniform_real_distribution<float> noise(-1, 1);
  Wave w(static_cast<size_t>(samplesOf(length)));
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    w[i] = noise(rng) * static_cast<float>(std::exp(-t / decay)) * envelope(t, length, 0.001, 0.01);
  }
  if (high > 0) lowpass(w, high);
  if (low > 0) highpass(w, low);
  return w;
}

// A referee's whistle: a high tone with the pea's fast flutter.
Wave whistle(double length, double hz, double flutter) {
  Wave w(static_cast<size_t>(samplesOf(length)));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    phase += 2 * kPi * hz * (1 + 0.03 * std::sin(2 * kPi * flutter * t)) / kRate;
    const double am = 0.75 + 0.25 * std::sin(2 * kPi * flutter * t);
    w[i] = static_cast<float>((std::sin(phase) + 0.2 * std::sin(2 * phase)) * am) *
           envelope(t, length, 0.02, 0.06);
  }
  return w;
}

// Crowd: many bands of noise swelling together; `mood` above 0 cheers
// (rising, bright), below 0 groans (falling, dark).
Wave crowd(double length, double mood, std::mt19937& rng) {
  Wave w(static_cast<size_t>(samplesOf(length)), 0.0f);
  for (int voice = 0; voice < 24; ++voice) {
    std::uniform_real_distribution<double> pick(0, 1);
    const double base = 160 + 260 * pick(rng);
    const double start = 0.15 * pick(rng);
    Wave v(w.size());
    double phase = 0;
    for (size_t i = 0; i < v.size(); ++i) {
      const double t = double(i) / kRate;
      const double glide = mood > 0 ? 1 + 0.35 * std::min(1.0, t / 0.5) : 1.0 - 0.3 * (t / length);
      phase +=
          2 * kPi * base * glide * (1 + 0.02 * std::sin(2 * kPi * (3 + voice % 4) * t)) / kRate;
      const double s = std::sin(phase) + 0.5 * std::sin(2 * phase + 1) + 0.3 * std::sin(3 * phase);
      v[i] = static_cast<float>(s) * envelope(t - start, length - start, 0.12, length * 0.5);
      if (t < start) v[i] = 0;
    }
    mix(w, v, 0, 0.08f);
  }
  Wave hiss = burst(length, length * 0.6, 300, mood > 0 ? 3500 : 1400, rng);
  for (size_t i = 0; i < hiss.size(); ++i)
    hiss[i] *= envelope(double(i) / kRate, length, 0.08, length * 0.55);
  mix(w, hiss, 0, 0.6f);
  lowpass(w, mood > 0 ? 3000 : 1200);
  return w;
}

// Notes one after another: (midi note, start, length) with one voice.
struct Note {
  double midi;
  double at;
  double length;
};

Wave jingle(const std::vector<Note>& notes, double length,
            const std::function<Wave(const Note&)>& voice) {
  Wave w(static_cast<size_t>(samplesOf(length)), 0.0f);
  for (const auto& n : notes) mix(w, voice(n), samplesOf(n.at), 1.0f);
  return w;
}

Wave sweep(double fromHz, double toHz, double length, std::mt19937& rng, double noiseMix) {
  std::uniform_real_distribution<float> noise(-1, 1);
  Wave w(static_cast<size_t>(samplesOf(length)));
  double phase = 0;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    const double hz = fromHz * std::pow(toHz / fromHz, t / length);
    phase += 2 * kPi * hz / kRate;
    const double e = std::sin(kPi * t / length);
    w[i] = static_cast<float>(((1 - noiseMix) * std::sin(phase) + noiseMix * noise(rng)) * e);
  }
  lowpass(w, 3000);
  return w;
}

// ---------------------------------------------------------------- effects

struct Effect {
  const char* name;
  std::function<Wave(std::mt19937&)> make;
};

std::vector<Effect> effects() {
  auto bell = [](double midi, double length) {
    return [=](std::mt19937&) {
      return tone(midiHz(midi), length, {1, 0.3f, 0.15f, 0.08f}, 0.003, length * 0.8);
    };
  };
  std::vector<Effect> list = {
      {"click-1",
       [](std::mt19937& r) {
         Wave w = thump(1800, 900, 0.06, 0.012);
         mix(w, burst(0.03, 0.005, 1500, 6000, r), 0, 0.4f);
         return w;
       }},
      {"click-2",
       [](std::mt19937& r) {
         Wave w = thump(1500, 700, 0.07, 0.015);
         mix(w, burst(0.03, 0.006, 1200, 5000, r), 0, 0.4f);
         return w;
       }},
      {"match-cards",
       [](std::mt19937&) {
         return jingle({{84, 0, 0.25}, {91, 0.07, 0.3}}, 0.4, [](const Note& n) {
           return tone(midiHz(n.midi), n.length, {1, 0.25f, 0.1f}, 0.003, n.length * 0.9);
         });
       }},
      {"deck", [](std::mt19937& r) { return burst(0.14, 0.035, 900, 6000, r); }},
      {"restore",
       [](std::mt19937&) {
         return jingle(
             {{72, 0, 0.3}, {76, 0.08, 0.3}, {79, 0.16, 0.3}, {84, 0.24, 0.5}}, 0.8,
             [](const Note& n) {
               return tone(midiHz(n.midi), n.length, {1, 0.4f, 0.2f}, 0.005, n.length * 0.8);
             });
       }},
      {"perfect",
       [](std::mt19937&) {
         return jingle(
             {{67, 0, 0.18}, {72, 0.15, 0.18}, {76, 0.3, 0.18}, {79, 0.45, 0.7}, {84, 0.45, 0.7}},
             1.25, [](const Note& n) {
               return tone(midiHz(n.midi), n.length, {1, 0.6f, 0.4f, 0.25f, 0.1f}, 0.01,
                           n.length * 0.5, 0.004);
             });
       }},
      {"start-1",
       [](std::mt19937&) {
         return jingle(
             {{60, 0, 0.15}, {64, 0.12, 0.15}, {67, 0.24, 0.15}, {72, 0.36, 0.45}}, 0.85,
             [](const Note& n) {
               return tone(midiHz(n.midi), n.length, {1, 0.5f, 0.3f, 0.2f}, 0.01, n.length * 0.5);
             });
       }},
      {"start-2",
       [](std::mt19937&) {
         return jingle(
             {{67, 0, 0.12}, {67, 0.12, 0.12}, {72, 0.24, 0.5}, {76, 0.24, 0.5}}, 0.8,
             [](const Note& n) {
               return tone(midiHz(n.midi), n.length, {1, 0.5f, 0.3f, 0.2f}, 0.01, n.length * 0.5);
             });
       }},
      {"gwizdek-begin",
       [](std::mt19937&) {
         Wave w(static_cast<size_t>(samplesOf(1.1)), 0.0f);
         mix(w, whistle(0.18, 2950, 38), 0, 1.0f);
         mix(w, whistle(0.75, 2950, 38), samplesOf(0.3), 1.0f);
         return w;
       }},
      {"gwizdek0", [](std::mt19937&) { return whistle(0.45, 3050, 42); }},
      {"gwizdek1",
       [](std::mt19937&) {
         Wave w(static_cast<size_t>(samplesOf(0.65)), 0.0f);
         mix(w, whistle(0.2, 2850, 35), 0, 1.0f);
         mix(w, whistle(0.25, 2850, 35), samplesOf(0.35), 1.0f);
         return w;
       }},
      {"spec-card-use",
       [](std::mt19937& r) {
         Wave w = sweep(300, 2400, 0.5, r, 0.15);
         mix(w,
             jingle({{88, 0.25, 0.2}, {93, 0.32, 0.2}}, 0.55,
                    [](const Note& n) {
                      return tone(midiHz(n.midi), n.length, {1, 0.2f}, 0.003, n.length * 0.9);
                    }),
             0, 0.5f);
         return w;
       }},
      {"spec-card-over", bell(86, 0.12)},
      {"spec-card-find",
       [](std::mt19937&) {
         return jingle({{81, 0, 0.25}, {85, 0.06, 0.25}, {88, 0.12, 0.25}, {93, 0.18, 0.35}}, 0.55,
                       [](const Note& n) {
                         return tone(midiHz(n.midi), n.length, {1, 0.2f}, 0.003, n.length * 0.9);
                       });
       }},
      {"card-random",
       [](std::mt19937& r) {
         Wave w = thump(2400, 1600, 0.05, 0.01);
         mix(w, burst(0.04, 0.008, 2000, 7000, r), 0, 0.3f);
         return w;
       }},
      {"window-show", [](std::mt19937& r) { return sweep(250, 900, 0.32, r, 0.7); }},
      {"window-hide", [](std::mt19937& r) { return sweep(900, 250, 0.32, r, 0.7); }},
  };
  // Ball kicks: a thud of leather with a little grass, each a little different.
  for (int k = 0; k < 5; ++k) {
    list.push_back({nullptr, [k](std::mt19937& r) {
                      Wave w = thump(170 + 25 * k, 55 + 5 * k, 0.28, 0.06 + 0.01 * k);
                      mix(w, burst(0.05, 0.01, 400, 3500 + 300 * k, r), 0, 0.5f);
                      return w;
                    }});
  }
  // A disappointed crowd, and a sad little phrase under it.
  for (int k = 0; k < 6; ++k) {
    list.push_back({nullptr, [k](std::mt19937& r) {
                      Wave w = crowd(1.3 + 0.1 * k, -1, r);
                      const double top = 67 - (k % 3);
                      mix(w,
                          jingle({{top, 0.05, 0.3}, {top - 1, 0.35, 0.3}, {top - 2, 0.65, 0.6}},
                                 1.4,
                                 [](const Note& n) {
                                   return tone(midiHz(n.midi), n.length, {1, 0.6f, 0.35f, 0.2f},
                                               0.02, n.length * 0.4, 0.01);
                                 }),
                          0, 0.25f);
                      return w;
                    }});
  }
  // A cheering crowd.
  for (int k = 0; k < 3; ++k) {
    list.push_back({nullptr, [k](std::mt19937& r) { return crowd(1.8 + 0.3 * k, 1, r); }});
  }
  return list;
}

std::string effectName(const std::vector<Effect>& list, size_t i) {
  if (list[i].name) return list[i].name;
  size_t named = 0;
  while (list[named].name) ++named;
  const size_t k = i - named;
  if (k < 5) return "kick" + std::to_string(k);
  if (k < 11) return "bad" + std::to_string(k - 5);
  return "good" + std::to_string(k - 11);
}

// ---------------------------------------------------------------- music

// One loop: a chord progression (scale degrees, two beats or a bar each),
// bass, drums and a melody built from a motif and its answers.
struct Song {
  const char* name;
  int bpm;
  int key;                  // midi note of the tonic, around C3
  bool minor;               // natural minor, else major
  std::vector<int> chords;  // degree 0..6 of each bar
  int repeats;              // times the progression runs in one loop
  int drums;                // 0 none, 1 soft, 2 full, 3 march
  bool pluckLead;           // plucked lead, else a soft flute-like tone
  float swing;
};

// Each song draws its random numbers from its place in this list, so a new
// song goes at the end and the others come out as before; the sound
// catalogue lists them in tools/make-sounds.sh's order.
std::vector<Song> songs() {
  return {
      {"level-1", 112, 50, false, {0, 4, 5, 3}, 4, 2, false, 0},
      {"level-2", 100, 45, true, {0, 5, 2, 6}, 4, 2, true, 0},
      {"level-3", 124, 52, false, {0, 3, 4, 3}, 4, 2, false, 0.1f},
      {"level-4", 96, 48, false, {5, 3, 0, 4}, 4, 1, true, 0.15f},
      {"level-5", 118, 47, true, {0, 6, 5, 4}, 4, 2, false, 0},
      {"main-menu-1", 104, 48, false, {0, 5, 3, 4}, 4, 1, true, 0.12f},
      {"tabs", 90, 53, false, {0, 3, 1, 4}, 3, 1, true, 0},
      {"match-win", 128, 48, false, {0, 3, 4, 0}, 3, 3, false, 0},
      {"match-lost", 72, 45, true, {0, 3, 5, 4}, 2, 0, true, 0},
  };
}

int scaleStep(int degree, bool minor) {
  static const int major[] = {0, 2, 4, 5, 7, 9, 11};
  static const int natural[] = {0, 2, 3, 5, 7, 8, 10};
  const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
  const int d = degree - octave * 7;
  return 12 * octave + (minor ? natural[d] : major[d]);
}

Wave song(const Song& s, std::mt19937& rng) {
  const double beat = 60.0 / s.bpm;
  const int bars = static_cast<int>(s.chords.size()) * s.repeats;
  Wave w(static_cast<size_t>(samplesOf(bars * 4 * beat)), 0.0f);
  auto at = [&](double beats) {
    double b = beats;
    const double frac = b - std::floor(b);
    if (std::fabs(frac - 0.5) < 1e-6) b += s.swing * 0.5;  // off-beats lean back
    return samplesOf(b * beat);
  };
  auto note = [&](int degree, int octaveBase) {
    return s.key + octaveBase + scaleStep(degree, s.minor);
  };

  // Chords: a soft pad of the triad, and a broken chord on the off-beats.
  for (int bar = 0; bar < bars; ++bar) {
    const int c = s.chords[static_cast<size_t>(bar) % s.chords.size()];
    for (int v = 0; v < 3; ++v) {
      const double hz = midiHz(note(c + 2 * v, 12));
      Wave pad = tone(hz, 4 * beat, {0.6f, 0.25f, 0.12f, 0.06f}, beat * 0.6, beat * 1.2, 0.003);
      mix(w, pad, at(bar * 4), 0.09f, true);
    }
    for (int k = 0; k < 4; ++k) {
      const int chordTone = c + 2 * ((k * 2 + 1) % 3);
      Wave p = pluck(midiHz(note(chordTone, 24)), beat * 0.9, rng, 0.4f);
      mix(w, p, at(bar * 4 + k + 0.5), 0.12f, true);
    }
    // Bass: root on 1, fifth or octave on 3, a walk-up before the next bar.
    const int next = s.chords[static_cast<size_t>(bar + 1) % s.chords.size()];
    const int bassNotes[] = {note(c, -12), note(c + 4, -12), note(c, -12), note(next - 1, -12)};
    const double bassAt[] = {0, 2, 2.5, 3.5};
    const double bassLen[] = {1.8, 0.45, 0.9, 0.45};
    for (int k = 0; k < 4; ++k) {
      Wave b = tone(midiHz(bassNotes[k]), bassLen[k] * beat, {1, 0.5f, 0.15f}, 0.01, 0.08);
      mix(w, b, at(bar * 4 + bassAt[k]), 0.32f, true);
    }
  }

  // Drums.
  if (s.drums > 0) {
    const Wave kick = thump(120, 48, 0.3, 0.09);
    const Wave snare = [&] {
      Wave sn = burst(0.2, 0.05, 900, 7000, rng);
      mix(sn, thump(220, 180, 0.1, 0.03), 0, 0.6f);
      return sn;
    }();
    const Wave hat = burst(0.05, 0.012, 5000, 0, rng);
    for (int bar = 0; bar < bars; ++bar) {
      for (int b = 0; b < 4; ++b) {
        const bool march = s.drums == 3;
        if (b % 2 == 0 || (march && b == 3)) mix(w, kick, at(bar * 4 + b), 0.55f, true);
        if (s.drums >= 2 && b % 2 == 1) mix(w, snare, at(bar * 4 + b), 0.28f, true);
        if (march && b == 3) mix(w, snare, at(bar * 4 + b + 0.5), 0.18f, true);
        mix(w, hat, at(bar * 4 + b), 0.10f, true);
        if (s.drums >= 2) mix(w, hat, at(bar * 4 + b + 0.5), 0.06f, true);
      }
    }
  }

  // Melody: a two-bar motif (chord tones on the strong beats, scale steps
  // between), repeated, answered with a variation, and closed on the tonic.
  std::uniform_int_distribution<int> coin(0, 99);
  struct Step {
    double beat;
    double length;
    int offset;  // scale steps from the bar's chord root
  };
  static const std::vector<std::vector<Step>> rhythms = {
      {{0, 1, 4}, {1, 0.5, 3}, {1.5, 0.5, 2}, {2, 1.5, 0}},
      {{0, 0.5, 2}, {0.5, 0.5, 4}, {1, 1, 7}, {2.5, 0.5, 4}, {3, 1, 2}},
      {{0, 1.5, 0}, {1.5, 0.5, 2}, {2, 1, 4}, {3, 1, 5}},
      {{0, 0.5, 4}, {0.5, 0.5, 5}, {1, 0.5, 4}, {1.5, 0.5, 2}, {2, 2, 0}},
  };
  const int a = coin(rng) % 4;
  const int b = (a + 1 + coin(rng) % 3) % 4;
  for (int bar = 0; bar < bars; ++bar) {
    const int phraseBar = bar % 8;
    if (bars >= 16 && bar >= 8 && bar < 12) continue;  // a breath in the middle of longer loops
    const int c = s.chords[static_cast<size_t>(bar) % s.chords.size()];
    const auto& rhythm = rhythms[static_cast<size_t>(phraseBar % 2 == 0 ? a : b)];
    const bool last = bar == bars - 1;
    for (size_t k = 0; k < rhythm.size(); ++k) {
      const Step& st = rhythm[k];
      int degree = c + st.offset;
      if (phraseBar >= 4 && k == rhythm.size() - 1)
        degree += (phraseBar % 2) ? 2 : -1;            // the answer
      if (last && k == rhythm.size() - 1) degree = 7;  // home
      const double hz = midiHz(note(degree, 24));
      const double len = st.length * beat;
      Wave n = s.pluckLead ? pluck(hz, len * 1.6, rng, 0.6f)
                           : tone(hz, len * 1.1, {1, 0.35f, 0.12f, 0.05f}, 0.02, len * 0.35, 0.006);
      mix(w, n, at(bar * 4 + st.beat), s.pluckLead ? 0.3f : 0.22f, true);
    }
  }

  room(w, 0.35f, true);
  highpass(w, 35, true);
  normalize(w, 0.85f);
  return w;
}

// The logo intro: a short rising fanfare over a pad, played once.
Wave intro(std::mt19937& rng) {
  Wave w(static_cast<size_t>(samplesOf(6.0)), 0.0f);
  const std::vector<Note> notes = {{55, 0.2, 0.5},  {60, 0.6, 0.5},  {64, 1.0, 0.5},
                                   {67, 1.4, 1.0},  {65, 2.4, 0.35}, {64, 2.75, 0.35},
                                   {62, 3.1, 0.35}, {67, 3.45, 2.2}, {72, 3.45, 2.2}};
  mix(w,
      jingle(notes, 6.0,
             [](const Note& n) {
               return tone(midiHz(n.midi), n.length, {1, 0.6f, 0.4f, 0.25f, 0.12f}, 0.02,
                           n.length * 0.4, 0.005);
             }),
      0, 0.5f);
  for (int v : {48, 55, 60, 64})
    mix(w, tone(midiHz(v), 5.6, {0.6f, 0.25f, 0.1f}, 1.2, 2.0, 0.003), samplesOf(0.1), 0.12f);
  mix(w, thump(110, 45, 0.6, 0.2), samplesOf(3.45), 0.6f);
  mix(w, crowd(2.5, 1, rng), samplesOf(3.3), 0.35f);
  room(w, 0.4f, false);
  normalize(w, 0.85f);
  return w;
}

std::vector<int16_t> pcm(const Wave& w) {
  std::vector<int16_t> out(w.size());
  for (size_t i = 0; i < w.size(); ++i)
    out[i] = static_cast<int16_t>(std::clamp(w[i], -1.0f, 1.0f) * 32767.0f);
  return out;
}

bool generate(const assets::Context& context) {
  bool ok = true;
  const auto list = effects();
  for (size_t i = 0; i < list.size(); ++i) {
    auto rng = context.random(static_cast<uint32_t>(i));
    Wave w = list[i].make(rng);
    normalize(w, 0.8f);
    ok = context.saveWAV(pcm(w), 1, kRate, "sfx-src/effects/" + effectName(list, i) + ".wav") && ok;
  }
  uint32_t salt = 100;
  for (const auto& s : songs()) {
    auto rng = context.random(salt++);
    ok = context.saveWAV(pcm(song(s, rng)), 1, kRate,
                         std::string("sfx-src/music/") + s.name + ".wav") &&
         ok;
  }
  auto rng = context.random(99);
  return context.saveWAV(pcm(intro(rng)), 1, kRate, "sfx-src/inne/intr.wav") && ok;
}

}  // namespace

VANTORRA_ASSET_GENERATOR(
    sound, "sound",
    "effects, music loops and the intro fanfare as WAV (tools/make-sounds.sh encodes them)",
    generate);
