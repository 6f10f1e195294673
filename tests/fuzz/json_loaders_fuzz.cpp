// The data-file loaders, through the checked reader: any JSON document either loads or is
// refused with a json::DataError; never a fault, an abort or an unbounded allocation.
#include <string>

#include "engine/ads/SimulatedAdOutcomes.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/ParticleSystem.h"
#include "engine/util/JsonRead.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

// A low rate keeps each synthesis short; the bounds are what is tried, not the sound.
constexpr int kRate = 200;

void reader(const eng::Json& doc) {
  const eng::json::Reader r("fuzz", &doc);
  try {
    (void)r.real(doc, "a", 0, -1, 1);
    (void)r.integer(doc, "b", 0, -5, 5);
    (void)r.text(doc, "c", "");
    (void)r.flag(doc, "d", false);
    for (const auto& v : r.array(doc, "e"))
      (void)r.real(v, 0, 10);
    (void)r.object(doc, "f");
  } catch (const eng::json::DataError&) {
  }
}

void sounds(const eng::Json& doc) {
  eng::AudioLibrary library;
  try {
    library.loadDefinitions(doc, "sound/clips");  // bad entries are skipped
  } catch (const eng::json::DataError&) {
    return;  // a section of the wrong kind: the whole file is refused
  }
  for (const std::string& name : library.names()) {
    try {
      const eng::Json& def =
          library.isMusic(name) ? doc.at("music").at(name) : doc.at("clips").at(name);
      if (library.isMusic(name))
        (void)eng::synth::renderMusic(def, kRate);
      else
        (void)eng::synth::renderEffect(def, kRate);
    } catch (const eng::json::DataError&) {
    }
  }
}

void art(const eng::Json& doc) {
  eng::ArtLibrary library(nullptr);
  try {
    library.loadDefinitions(
        doc.is_object() && doc.contains("style") ? doc["style"] : doc,
        doc.is_object() && doc.contains("sprites") ? doc["sprites"] : eng::Json::object());
  } catch (const eng::json::DataError&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::log::setLevel(eng::LogLevel::Off);
  const eng::Json doc = eng::Json::parse(fuzz::text(data, size), nullptr, false, true);
  if (doc.is_discarded()) return 0;
  reader(doc);
  sounds(doc);
  art(doc);
  (void)eng::ads::SimulatedAdOutcomes::fromJson(doc);
  try {
    (void)eng::ParticleSettings::fromJson(eng::json::Reader("art/particles", &doc), doc);
  } catch (const eng::json::DataError&) {
  }
  return 0;
}
