#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace eng::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

struct Layer {
  std::string wave = "sine";
  float f0 = 440, f1 = 440;
  float start = 0, duration = 0.2f, volume = 0.5f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
};

Layer layerOf(const Json& j) {
  Layer l;
  l.wave = j.value("wave", l.wave);
  if (j.contains("freq")) {
    const Json& f = j.at("freq");
    if (f.is_array() && f.size() == 2) {
      l.f0 = f.at(0).get<float>();
      l.f1 = f.at(1).get<float>();
    } else if (f.is_number()) {
      l.f0 = l.f1 = f.get<float>();
    }
  }
  l.start = j.value("start", l.start);
  l.duration = std::max(0.001f, j.value("duration", l.duration));
  l.volume = j.value("volume", l.volume);
  l.attack = j.value("attack", l.attack);
  l.decay = j.value("decay", l.decay);
  l.sustain = j.value("sustain", l.sustain);
  l.release = j.value("release", l.release);
  return l;
}

// A small deterministic noise source: every run of a clip sounds the same.
struct Noise {
  std::uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

float waveAt(const std::string& wave, float phase, Noise& noise) {
  const float p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5f ? 1.0f : -1.0f;
  if (wave == "triangle") return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "noise") return noise.next();
  return std::sin(kTwoPi * p);
}

float envelope(const Layer& l, float t) {
  float e;
  if (t < l.attack)
    e = t / std::max(l.attack, 1e-4f);
  else if (t < l.attack + l.decay)
    e = 1 - (1 - l.sustain) * (t - l.attack) / std::max(l.decay, 1e-4f);
  else
    e = l.sustain;
  const float untilEnd = l.duration - t;
  if (untilEnd < l.release) e *= std::max(0.0f, untilEnd / std::max(l.release, 1e-4f));
  return e;
}

void addLayer(std::vector<float>& mix, const Layer& l, int rate) {
  Noise noise;
  const std::size_t first = static_cast<std::size_t>(l.start * rate);
  const std::size_t count = static_cast<std::size_t>(l.duration * rate);
  if (mix.size() < first + count) mix.resize(first + count, 0.0f);
  float phase = 0;
  // For noise the "frequency" is how often a new random value is taken (a coarse colour).
  float held = 0;
  float heldPhase = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float k = t / l.duration;
    const float f =
        l.f0 > 0 && l.f1 > 0 ? l.f0 * std::pow(l.f1 / l.f0, k) : l.f0 + (l.f1 - l.f0) * k;
    float s;
    if (l.wave == "noise") {
      heldPhase += f / rate;
      if (heldPhase >= 1) {
        heldPhase -= std::floor(heldPhase);
        held = noise.next();
      }
      s = held;
    } else {
      phase += f / rate;
      s = waveAt(l.wave, phase, noise);
    }
    mix[first + i] += s * l.volume * envelope(l, t);
  }
}

std::vector<std::int16_t> toPcm(const std::vector<float>& mix) {
  float peak = 0;
  for (float v : mix)
    peak = std::max(peak, std::abs(v));
  const float gain = peak > 1 ? 1 / peak : 1;  // never clip
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i)
    out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32000));
  return out;
}

struct Note {
  float freq = 0;
  float beats = 1;
};

std::vector<Note> parseNotes(std::string_view s, int octaveShift) {
  std::vector<Note> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ')
      ++i;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ')
      ++j;
    if (j == i) break;
    std::string_view tok = s.substr(i, j - i);
    i = j;
    Note n;
    const std::size_t colon = tok.find(':');
    std::string_view name = tok.substr(0, colon);
    if (colon != std::string_view::npos) {
      const auto b = tok.substr(colon + 1);
      std::from_chars(b.data(), b.data() + b.size(), n.beats);
    }
    n.freq = noteFrequency(name) * std::pow(2.0f, static_cast<float>(octaveShift));
    out.push_back(n);
  }
  return out;
}

}  // namespace

float noteFrequency(std::string_view note) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.empty() || note[0] == 'R' || note[0] == 'r') return 0;
  const char letter = static_cast<char>(note[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return 0;
  int semi = kSemis[letter - 'A'];
  std::size_t i = 1;
  if (i < note.size() && note[i] == '#') {
    ++semi;
    ++i;
  } else if (i < note.size() && note[i] == 'b') {
    --semi;
    ++i;
  }
  int octave = 4;
  if (i < note.size()) std::from_chars(note.data() + i, note.data() + note.size(), octave);
  const int midi = (octave + 1) * 12 + semi;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float effectSeconds(const Json& effect) {
  float end = 0;
  for (const Json& l : effect.value("layers", Json::array())) {
    const Layer layer = layerOf(l);
    end = std::max(end, layer.start + layer.duration);
  }
  return end;
}

float musicSeconds(const Json& music) {
  const float beat = 60.0f / std::max(1.0f, music.value("tempo", 120.0f));
  float longest = 0;
  for (const Json& t : music.value("tracks", Json::array())) {
    float beats = 0;
    for (const Note& n : parseNotes(t.value("notes", std::string()), 0))
      beats += n.beats;
    longest = std::max(longest, beats * beat);
  }
  return longest;
}

std::vector<std::int16_t> renderEffect(const Json& effect, int rate) {
  std::vector<float> mix;
  for (const Json& l : effect.value("layers", Json::array()))
    addLayer(mix, layerOf(l), rate);
  return toPcm(mix);
}

std::vector<std::int16_t> renderMusic(const Json& music, int rate) {
  const float beat = 60.0f / std::max(1.0f, music.value("tempo", 120.0f));
  std::vector<float> mix(static_cast<std::size_t>(musicSeconds(music) * rate) + 1, 0.0f);
  for (const Json& t : music.value("tracks", Json::array())) {
    float at = 0;
    for (const Note& n : parseNotes(t.value("notes", std::string()), t.value("octave", 0))) {
      if (n.freq > 0) {
        Layer l;
        l.wave = t.value("wave", std::string("triangle"));
        l.f0 = l.f1 = n.freq;
        l.start = at;
        l.duration = n.beats * beat * t.value("legato", 0.9f);
        l.volume = t.value("volume", 0.25f);
        l.attack = t.value("attack", 0.01f);
        l.decay = t.value("decay", 0.08f);
        l.sustain = t.value("sustain", 0.6f);
        l.release = std::min(l.duration / 2, t.value("release", 0.05f));
        addLayer(mix, l, rate);
      }
      at += n.beats * beat;
    }
  }
  mix.resize(static_cast<std::size_t>(musicSeconds(music) * rate));  // loops join cleanly
  return toPcm(mix);
}

}  // namespace eng::synth
