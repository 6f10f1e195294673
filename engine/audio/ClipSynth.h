#pragma once
// The synthesiser behind AudioLibrary.
//
// An effect is a list of layers, each {"wave": sine|square|triangle|saw|noise,
// "freq": f or [from, to] (an exponential sweep), "start", "duration", "volume",
// "attack", "decay", "sustain", "release"}; seconds, volumes 0..1.
// Music is {"tempo": beats per minute, "tracks": [{"wave", "volume", "octave",
// "notes": "C4:1 E4:0.5 R:0.5 ..."}]}: note name, sharp '#', octave, then beats.

#include <cstdint>
#include <vector>

#include "engine/core/Json.h"
#include "engine/util/JsonRead.h"

namespace eng::synth {

// Each checks the whole definition first: a value of the wrong kind or out of the
// synthesiser's bounds (a minute a layer, ten minutes of music) is a json::DataError naming the
// file of `reader` and the field.
float effectSeconds(const Json& effect, const json::Reader& reader = json::Reader("sound/clips"));
float musicSeconds(const Json& music, const json::Reader& reader = json::Reader("sound/music"));
std::vector<std::int16_t> renderEffect(const Json& effect, int sampleRate,
                                       const json::Reader& reader = json::Reader("sound/clips"));
std::vector<std::int16_t> renderMusic(const Json& music, int sampleRate,
                                      const json::Reader& reader = json::Reader("sound/music"));
// Frequency of a note such as "A4" (440 Hz) or "C#5"; 0 for a rest or an unknown name.
float noteFrequency(std::string_view note);

}  // namespace eng::synth
