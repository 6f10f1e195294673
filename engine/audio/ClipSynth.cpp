/*
 * Turns JSON descriptions of effects and music into mono 16-bit samples. Both kinds end up as
 * Layer values: an effect lists its layers directly, while musicOf parses each track's note string
 * and renderMusic builds one Layer per sounding note. addLayer sums the layers into one
 * floating-point mix, and toPcm scales and converts that mix once at the end. Nothing is kept
 * between calls, so the same definition and rate give the same samples.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

#include <fmt/format.h>

namespace eng::synth {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// Frequencies are in Hz and times in seconds. The values here are the defaults for fields a
// definition leaves out. Attack, decay and release all lie inside duration and do not lengthen it.
struct Layer {
  std::string wave = "sine";
  float f0 = 440, f1 = 440;
  float start = 0, duration = 0.2f, volume = 0.5f;
  float attack = 0.005f, decay = 0.05f, sustain = 0.7f, release = 0.05f;
};

// Bounds of what a clip may ask of the synthesiser: audible frequencies, a minute at most.
constexpr float kMaxFrequency = 24000;
constexpr float kMaxSeconds = 60;
constexpr float kMaxLevel = 4;
constexpr float kMaxBeats = 64;
constexpr float kMaxMusicSeconds = 600;

Layer layerOf(const Json& j, const json::Reader& r) {
  Layer l;
  if (!j.is_object()) r.fail(j, "a layer must be an object");
  l.wave = r.text(j, "wave", l.wave);
  if (j.contains("freq")) {
    const Json& f = j.at("freq");
    if (f.is_array() && f.size() == 2) {
      l.f0 = r.real(f.at(0), 0, kMaxFrequency);
      l.f1 = r.real(f.at(1), 0, kMaxFrequency);
    } else if (f.is_number()) {
      // A single number sets both ends of the sweep, so the pitch stays constant.
      l.f0 = l.f1 = r.real(f, 0, kMaxFrequency);
    } else {
      r.fail(f, "must be a frequency or [from, to]");
    }
  }
  l.start = r.real(j, "start", l.start, 0, kMaxSeconds);
  // A duration of 0 becomes 1 ms, so effectSeconds never reports a layer as taking no time.
  l.duration = std::max(0.001f, r.real(j, "duration", l.duration, 0, kMaxSeconds));
  l.volume = r.real(j, "volume", l.volume, 0, kMaxLevel);
  l.attack = r.real(j, "attack", l.attack, 0, kMaxSeconds);
  l.decay = r.real(j, "decay", l.decay, 0, kMaxSeconds);
  l.sustain = r.real(j, "sustain", l.sustain, 0, kMaxLevel);
  l.release = r.real(j, "release", l.release, 0, kMaxSeconds);
  return l;
}

// A small deterministic noise source: every run of a clip sounds the same.
struct Noise {
  // The seed must not be 0: shifts and XORs of 0 give 0 again, and the noise would be a constant.
  std::uint32_t state = 0x12345678u;
  float next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    // Dividing by 2^31 maps the 32-bit state to 0..2, and subtracting 1 centres it on 0.
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
  }
};

// Phase counts cycles, not radians, and only its fraction matters: 2.25 is a quarter of the way
// through a cycle. A name that matches no branch sounds as a sine.
float waveAt(const std::string& wave, float phase, Noise& noise) {
  const float p = phase - std::floor(phase);
  if (wave == "square") return p < 0.5f ? 1.0f : -1.0f;
  // Rises from -1 at p = 0 to 1 at p = 0.5, then falls back; p = 0.75 gives 0.
  if (wave == "triangle") return p < 0.5f ? 4 * p - 1 : 3 - 4 * p;
  if (wave == "saw") return 2 * p - 1;
  if (wave == "noise") return noise.next();
  return std::sin(kTwoPi * p);
}

// Level at t seconds into the layer: up to 1 over the attack, down to sustain over the decay, then
// held. With the defaults, t = 0.175 is 0.025 s from the end, half the release, so 0.7 becomes
// 0.35.
float envelope(const Layer& l, float t) {
  float e;
  if (t < l.attack)
    e = t / std::max(l.attack, 1e-4f);
  else if (t < l.attack + l.decay)
    e = 1 - (1 - l.sustain) * (t - l.attack) / std::max(l.decay, 1e-4f);
  else
    e = l.sustain;
  const float untilEnd = l.duration - t;
  // The release multiplies whichever stage is running, so a layer too short to finish its attack
  // or decay still fades out.
  if (untilEnd < l.release) e *= std::max(0.0f, untilEnd / std::max(l.release, 1e-4f));
  return e;
}

void addLayer(std::vector<float>& mix, const Layer& l, int rate) {
  Noise noise;
  const std::size_t first = static_cast<std::size_t>(l.start * rate);
  const std::size_t count = static_cast<std::size_t>(l.duration * rate);
  // The mix only grows, padded with silence, so layers may overlap and come in any order.
  if (mix.size() < first + count) mix.resize(first + count, 0.0f);
  float phase = 0;
  // For noise the "frequency" is how often a new random value is taken (a coarse colour).
  float held = 0;
  // Starting at 1 makes the first sample draw a random value instead of holding the initial 0.
  float heldPhase = 1;
  for (std::size_t i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    const float k = t / l.duration;
    // The sweep covers equal ratios in equal times: from 200 to 800 Hz it passes 400 halfway. An
    // end at 0 has no usable ratio, so that case runs linearly.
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
      // Phase is accumulated from the current frequency, which keeps the wave continuous while the
      // pitch sweeps.
      phase += f / rate;
      s = waveAt(l.wave, phase, noise);
    }
    mix[first + i] += s * l.volume * envelope(l, t);
  }
}

// One gain applies to the whole clip, so its loud and quiet parts keep their proportions. A peak
// of 1.6 gives gain 0.625, and a sample of 0.8 becomes 16000. Mixes that peak at 1 or below are
// not raised.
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

// A freq of 0 is a rest, which still takes up its beats.
struct Note {
  float freq = 0;
  float beats = 1;
};

// Splits on spaces: "E4:0.5" is E4 for half a beat, and a token without a colon lasts one beat.
// `at` is the JSON value an error is reported against.
std::vector<Note> parseNotes(std::string_view s, int octaveShift, const Json& at,
                             const json::Reader& r) {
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
      const auto got = std::from_chars(b.data(), b.data() + b.size(), n.beats);
      // Written as a negated range so that a NaN, which fails both comparisons, is refused too.
      if (got.ec != std::errc{} || !(n.beats >= 0 && n.beats <= kMaxBeats))
        r.fail(at, fmt::format("the note \"{}\" needs 0 to {} beats", tok, kMaxBeats));
    }
    // Each octave doubles the frequency; a rest stays 0 whatever the shift.
    n.freq = noteFrequency(name) * std::pow(2.0f, static_cast<float>(octaveShift));
    out.push_back(n);
  }
  return out;
}

}  // namespace

// Counts semitones from A4, number 69. "C#5" gives (5 + 1) * 12 + 1 = 73, four semitones up, about
// 554.4 Hz. Without an octave the note is in octave 4.
float noteFrequency(std::string_view note) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (note.empty() || note[0] == 'R' || note[0] == 'r') return 0;
  // Clearing this bit upper-cases an ASCII letter.
  const char letter = static_cast<char>(note[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return 0;
  int semi = kSemis[letter - 'A'];
  std::size_t i = 1;
  if (i < note.size() && note[i] == '#') {
    ++semi;
    ++i;
  } else if (i < note.size() && note[i] == 'b') {
    // May go below 0 for "Cb", which correctly lands on the B of the octave below: Cb4 is 59.
    --semi;
    ++i;
  }
  int octave = 4;
  if (i < note.size()) {
    // Octaves past the audible ones are no note (and keep the sum below from overflowing).
    const auto got = std::from_chars(note.data() + i, note.data() + note.size(), octave);
    if (got.ec != std::errc{} || octave < -1 || octave > 10) return 0;
  }
  const int midi = (octave + 1) * 12 + semi;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float effectSeconds(const Json& effect, const json::Reader& r) {
  if (!effect.is_object()) r.fail(effect, "a clip must be an object");
  float end = 0;
  for (const Json& l : r.array(effect, "layers")) {
    const Layer layer = layerOf(l, r);
    end = std::max(end, layer.start + layer.duration);
  }
  return end;
}

namespace {

// legato is the share of a note's time that it sounds; 0.9 leaves a short gap before the next
// note.
struct Track {
  std::string wave;
  std::vector<Note> notes;
  float legato = 0.9f, volume = 0.25f, attack = 0.01f, decay = 0.08f, sustain = 0.6f;
  float release = 0.05f;
};

struct Music {
  float beat = 0.5f;  // seconds
  std::vector<Track> tracks;
  float seconds = 0;
};

// Tempo becomes seconds per beat, 120 giving 0.5. The longest track sets the length, so 16 beats
// at that tempo last 8 s and shorter tracks end in silence.
Music musicOf(const Json& music, const json::Reader& r) {
  if (!music.is_object()) r.fail(music, "a piece of music must be an object");
  Music m;
  m.beat = 60.0f / std::max(1.0f, r.real(music, "tempo", 120.0f, 1, 1000));
  for (const Json& t : r.array(music, "tracks")) {
    if (!t.is_object()) r.fail(t, "a track must be an object");
    Track k;
    k.wave = r.text(t, "wave", "triangle");
    const int octave = r.integer(t, "octave", 0, -8, 8);
    const std::string notes = r.text(t, "notes", std::string());
    k.notes = parseNotes(notes, octave, t.contains("notes") ? t.at("notes") : t, r);
    k.legato = r.real(t, "legato", k.legato, 0, kMaxLevel);
    k.volume = r.real(t, "volume", k.volume, 0, kMaxLevel);
    k.attack = r.real(t, "attack", k.attack, 0, kMaxSeconds);
    k.decay = r.real(t, "decay", k.decay, 0, kMaxSeconds);
    k.sustain = r.real(t, "sustain", k.sustain, 0, kMaxLevel);
    k.release = r.real(t, "release", k.release, 0, kMaxSeconds);
    float beats = 0;
    for (const Note& n : k.notes)
      beats += n.beats;
    m.seconds = std::max(m.seconds, beats * m.beat);
    m.tracks.push_back(std::move(k));
  }
  // Checked here, before renderMusic sizes its buffer from this length.
  if (m.seconds > kMaxMusicSeconds)
    r.fail(music, fmt::format("lasts {} s, more than {} s", m.seconds, kMaxMusicSeconds));
  return m;
}

}  // namespace

float musicSeconds(const Json& music, const json::Reader& r) {
  return musicOf(music, r).seconds;
}

// The mix starts empty and addLayer extends it as needed; no layers give an empty result.
std::vector<std::int16_t> renderEffect(const Json& effect, int rate, const json::Reader& r) {
  std::vector<float> mix;
  for (const Json& l : r.array(effect, "layers"))
    addLayer(mix, layerOf(l, r), rate);
  return toPcm(mix);
}

std::vector<std::int16_t> renderMusic(const Json& music, int rate, const json::Reader& r) {
  const Music m = musicOf(music, r);
  std::vector<float> mix(static_cast<std::size_t>(m.seconds * static_cast<float>(rate)) + 1, 0.0f);
  for (const Track& t : m.tracks) {
    float at = 0;
    for (const Note& n : t.notes) {
      if (n.freq > 0) {
        Layer l;
        l.wave = t.wave;
        l.f0 = l.f1 = n.freq;
        l.start = at;
        // A legato above 1 makes the note ring on into the next one.
        l.duration = n.beats * m.beat * t.legato;
        l.volume = t.volume;
        l.attack = t.attack;
        l.decay = t.decay;
        l.sustain = t.sustain;
        // At most half the note is release, so short notes are not all fade.
        l.release = std::min(l.duration / 2, t.release);
        addLayer(mix, l, rate);
      }
      // Advances by the full beats, for rests too, whatever legato did to the sounding part.
      at += n.beats * m.beat;
    }
  }
  // A last note with legato above 1 may have grown the mix past the end of the piece; this cuts it
  // back to the exact length.
  mix.resize(static_cast<std::size_t>(m.seconds * static_cast<float>(rate)));  // loops join cleanly
  return toPcm(mix);
}

}  // namespace eng::synth
