/*
 * Builds a controller from JSON, or logs one warning and returns null at the first problem. The
 * helpers check one value each and throw, and fromJson is where the exceptions end. Parsing runs
 * in a fixed order, with parameters, clips and state names before the transitions that refer to
 * them, because names are resolved to indexes as they are read. The animator then works with those
 * indexes and relies on the checks made here.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace eng {

namespace {

// A type of its own lets fromJson catch data errors without swallowing other runtime errors.
struct BadData : std::runtime_error {
  using std::runtime_error::runtime_error;
};

[[noreturn]] void fail(const std::string& what) {
  throw BadData(what);
}

// The result refers into `j` and lives no longer than it. find() on a value that is not an object
// finds nothing, so such a value is reported as a missing key.
const Json& member(const Json& j, const char* key, const std::string& where) {
  const auto it = j.find(key);
  if (it == j.end()) fail(where + ": \"" + key + "\" is missing");
  return *it;
}

std::string text(const Json& j, const char* key, const std::string& where) {
  const Json& v = member(j, key, where);
  if (!v.is_string()) fail(where + ": \"" + key + "\" must be a text");
  return v.get<std::string>();
}

float number(const Json& j, const char* key, float fallback, const std::string& where) {
  const auto it = j.find(key);
  // Only an absent key takes the fallback; a present value of another kind, null included, fails.
  if (it == j.end()) return fallback;
  if (!it->is_number()) fail(where + ": \"" + key + "\" must be a number");
  return it->get<float>();
}

const Json& list(const Json& j, const char* key) {
  // Static because a reference to it is returned. Callers can loop over an absent list as over an
  // empty one.
  static const Json empty = Json::array();
  const auto it = j.find(key);
  if (it == j.end()) return empty;
  if (!it->is_array()) fail(std::string("\"") + key + "\" must be a list");
  return *it;
}

TrackProperty propertyNamed(const std::string& s, const std::string& where) {
  static const std::pair<const char*, TrackProperty> kNames[] = {
      {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
      {"scale", TrackProperty::Scale},       {"color", TrackProperty::Color},
      {"alpha", TrackProperty::Alpha},       {"active", TrackProperty::Active},
      {"sprite", TrackProperty::Sprite}};
  for (const auto& [name, p] : kNames)
    if (s == name) return p;
  fail(where + ": unknown property \"" + s + "\"");
}

Keyframe keyOf(const Json& k, TrackProperty p, const std::string& where) {
  Keyframe key;
  key.time = number(k, "time", 0, where);
  const Json& v = member(k, "value", where);
  switch (p) {
    case TrackProperty::Position:
    case TrackProperty::Scale:
    case TrackProperty::Color: {
      // Colours take 3 or 4 numbers, positions and scales 2 or 3.
      const std::size_t lo = p == TrackProperty::Color ? 3 : 2;
      const std::size_t hi = p == TrackProperty::Color ? 4 : 3;
      if (!v.is_array() || v.size() < lo || v.size() > hi)
        fail(where + ": a key needs " + std::to_string(lo) + " to " + std::to_string(hi) +
             " numbers");
      for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) fail(where + ": a key needs numbers");
        key.value[i] = v[i].get<float>();
      }
      // applyPose reads this count to tell whether a z was given.
      key.count = static_cast<int>(v.size());
      // applyPose writes all four colour components, so without this a colour given as three
      // numbers would turn fully transparent.
      if (p == TrackProperty::Color && key.count == 3) key.value[3] = 1;
      break;
    }
    case TrackProperty::Rotation:
    case TrackProperty::Alpha:
      if (!v.is_number()) fail(where + ": a key needs a number");
      key.value[0] = v.get<float>();
      break;
    case TrackProperty::Active:
      if (!v.is_boolean()) fail(where + ": a key needs true or false");
      key.value[0] = v.get<bool>() ? 1.0f : 0.0f;
      break;
    case TrackProperty::Sprite:
      if (!v.is_string()) fail(where + ": a key needs a sprite name");
      key.sprite = v.get<std::string>();
      break;
  }
  return key;
}

AnimationClip clipOf(const Json& c) {
  AnimationClip clip;
  clip.name = text(c, "name", "clip");
  const std::string where = "clip \"" + clip.name + "\"";
  // value() throws a Json exception when the key is present with an unsuitable kind; fromJson
  // turns that into a warning as well.
  clip.loop = c.value("loop", false);
  // The latest key or event time, used as the length when none is given: keys up to 1.5 and an
  // event at 2 make a clip of 2 seconds.
  float last = 0;
  for (const Json& t : list(c, "tracks")) {
    AnimationTrack track;
    track.path = t.value("path", std::string{});
    track.property = propertyNamed(text(t, "property", where), where);
    const std::string interpolation = t.value("interpolation", std::string("linear"));
    if (interpolation != "linear" && interpolation != "step")
      fail(where + ": interpolation is \"linear\" or \"step\"");
    track.step = interpolation == "step";
    for (const Json& k : list(t, "keys"))
      track.keys.push_back(keyOf(k, track.property, where));
    // sample() searches by time and needs this order. Equal times keep the order of the data,
    // which allows a jump: with keys 0 at time 0, then 5 and 9 both at time 1, the value climbs
    // towards 5 and is 9 from time 1 on.
    std::stable_sort(track.keys.begin(), track.keys.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (!track.keys.empty()) last = std::max(last, track.keys.back().time);
    clip.tracks.push_back(std::move(track));
  }
  for (const Json& e : list(c, "events")) {
    AnimationEvent ev;
    ev.name = text(e, "name", where);
    ev.time = number(e, "time", 0, where);
    ev.floatArg = number(e, "float", 0, where);
    // The number is read as a float and its fraction is dropped, so 2.7 becomes 2.
    ev.intArg = static_cast<int>(number(e, "int", 0, where));
    ev.textArg = e.value("string", std::string{});
    last = std::max(last, ev.time);
    clip.events.push_back(std::move(ev));
  }
  // Events fire in list order within a pass, so this order is also the order of the calls.
  std::stable_sort(
      clip.events.begin(), clip.events.end(),
      [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  clip.length = number(c, "length", last, where);
  // Zero is accepted; the animator's lengthOf raises it to a tiny positive length.
  if (clip.length < 0) fail(where + ": a negative length");
  return clip;
}

}  // namespace

class ControllerParser {
 public:
  explicit ControllerParser(AnimatorController& c) : c_(c) {}

  void parse(const Json& j) {
    if (!j.is_object()) fail("expected an object");
    for (const Json& p : list(j, "parameters"))
      parameter(p);
    for (const Json& c : list(j, "clips")) {
      c_.clips_.push_back(clipOf(c));
      // The clip just added counts itself, so more than one match means a duplicate. Names must be
      // unique because states look clips up by name.
      if (std::count_if(c_.clips_.begin(), c_.clips_.end(), [&](const AnimationClip& x) {
            return x.name == c_.clips_.back().name;
          }) > 1)
        fail("two clips are named \"" + c_.clips_.back().name + "\"");
    }
    const Json& states = list(j, "states");
    if (states.empty()) fail("no states");
    for (const Json& s : states) {  // names first: transitions may point forward
      AnimatorState st;
      st.name = text(s, "name", "state");
      if (c_.stateIndex(st.name) >= 0) fail("two states are named \"" + st.name + "\"");
      c_.states_.push_back(std::move(st));
    }
    // states_ no longer grows here, so the references passed stay valid, and entry i of the data
    // matches state i.
    for (std::size_t i = 0; i < states.size(); ++i)
      state(states[i], c_.states_[i]);
    for (const Json& t : list(j, "anyState")) {
      AnimatorTransition tr = transition(t, "any state");
      // tryTransition does not look at exit times of any-state transitions, so one given here
      // would be silently ignored. It also follows that each of them has at least one condition.
      if (tr.exitTime) fail("any state: transitions take no exit time");
      c_.anyState_.push_back(std::move(tr));
    }
    // Looked up after the states are named, since the index comes from that list.
    if (const auto it = j.find("defaultState"); it != j.end()) {
      if (!it->is_string()) fail("\"defaultState\" must be a text");
      c_.defaultState_ = c_.stateIndex(it->get<std::string>());
      if (c_.defaultState_ < 0) fail("default state \"" + it->get<std::string>() + "\" is missing");
    }
  }

 private:
  void parameter(const Json& p) {
    AnimatorParameter par;
    par.name = text(p, "name", "parameter");
    const std::string where = "parameter \"" + par.name + "\"";
    const std::string type = text(p, "type", where);
    if (type == "trigger") {
      par.type = ParameterType::Trigger;
    } else if (type == "bool") {
      par.type = ParameterType::Bool;
      // Bools are kept as 0 or 1 so that all kinds share the animator's one list of ints. A
      // default given for a trigger is not read.
      par.defaultValue = p.value("default", false) ? 1 : 0;
    } else if (type == "int") {
      par.type = ParameterType::Int;
      par.defaultValue = p.value("default", 0);
    } else {
      fail(where + ": type is \"trigger\", \"bool\" or \"int\"");
    }
    // Checked before adding, so any index found belongs to an earlier parameter.
    if (c_.parameterIndex(par.name) >= 0) fail("two parameters are named \"" + par.name + "\"");
    c_.parameters_.push_back(std::move(par));
  }

  void state(const Json& s, AnimatorState& st) {
    const std::string where = "state \"" + st.name + "\"";
    if (const auto it = s.find("clip"); it != s.end()) {
      if (!it->is_string()) fail(where + ": \"clip\" must be a text");
      const auto& clips = c_.clips_;
      const auto found = std::find_if(clips.begin(), clips.end(), [&](const AnimationClip& c) {
        return c.name == it->get_ref<const std::string&>();
      });
      if (found == clips.end()) fail(where + ": no clip \"" + it->get<std::string>() + "\"");
      // An index into clips_, which is complete by now; clips are parsed before any state body.
      st.clip = static_cast<int>(found - clips.begin());
    }
    // Zero and negative speeds are accepted. Time then stands still in the state, and a transition
    // can leave it only if its exit time, if any, is already reached.
    st.speed = number(s, "speed", 1, where);
    for (const Json& t : list(s, "transitions"))
      st.transitions.push_back(transition(t, where));
  }

  AnimatorTransition transition(const Json& t, const std::string& from) {
    AnimatorTransition tr;
    const std::string to = text(t, "to", from);
    const std::string where = from + " -> \"" + to + "\"";
    tr.target = c_.stateIndex(to);
    if (tr.target < 0) fail(where + ": no such state");
    // A null exit time counts as absent, whereas 0 is a real one that is reached on entry. The
    // value is a fraction of the state's length: 0.75 of 2 seconds is 1.5 seconds.
    if (const auto it = t.find("exitTime"); it != t.end() && !it->is_null()) {
      if (!it->is_number() || it->get<float>() < 0) fail(where + ": bad exit time");
      tr.exitTime = it->get<float>();
    }
    tr.canTransitionToSelf = t.value("canTransitionToSelf", false);
    for (const Json& c : list(t, "conditions"))
      tr.conditions.push_back(condition(c, where));
    // An empty condition list holds at once, so without an exit time the transition would be taken
    // as soon as its state was entered.
    if (tr.conditions.empty() && !tr.exitTime) fail(where + ": needs conditions or an exit time");
    return tr;
  }

  TransitionCondition condition(const Json& c, const std::string& where) {
    TransitionCondition cond;
    const std::string param = text(c, "param", where);
    cond.parameter = c_.parameterIndex(param);
    if (cond.parameter < 0) fail(where + ": no parameter \"" + param + "\"");
    const ParameterType type = c_.parameters_[static_cast<std::size_t>(cond.parameter)].type;
    const std::string mode = c.value("mode", std::string("if"));
    static const std::pair<const char*, ConditionMode> kModes[] = {
        {"if", ConditionMode::If},           {"ifNot", ConditionMode::IfNot},
        {"greater", ConditionMode::Greater}, {"less", ConditionMode::Less},
        {"equals", ConditionMode::Equals},   {"notEqual", ConditionMode::NotEqual}};
    const auto m = std::find_if(std::begin(kModes), std::end(kModes),
                                [&](const auto& x) { return mode == x.first; });
    if (m == std::end(kModes)) fail(where + ": unknown mode \"" + mode + "\"");
    cond.mode = m->second;
    // Triggers take only "if", bools "if" or "ifNot", and ints only the comparisons. As the mode
    // defaults to "if", a condition on an int has to name one.
    const bool valid = type == ParameterType::Trigger ? cond.mode == ConditionMode::If
                       : type == ParameterType::Bool
                           ? (cond.mode == ConditionMode::If || cond.mode == ConditionMode::IfNot)
                           : (cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot);
    if (!valid) fail(where + ": mode \"" + mode + "\" does not suit \"" + param + "\"");
    // The comparisons use this number; "if" and "ifNot" ignore it.
    cond.value = c.value("value", 0);
    return cond;
  }

  AnimatorController& c_;
};

std::shared_ptr<const AnimatorController> AnimatorController::fromJson(const Json& json,
                                                                       std::string_view source) {
  auto c = std::make_shared<AnimatorController>();
  c->name_ = std::string(source);
  // On failure the half-filled controller is dropped, so callers get a complete one or null.
  // `source` serves only as the name and in the warnings.
  try {
    ControllerParser(*c).parse(json);
  } catch (const BadData& e) {
    log::warning("animator \"{}\": {}", source, e.what());
    return nullptr;
  } catch (const Json::exception& e) {
    log::warning("animator \"{}\": {}", source, e.what());
    return nullptr;
  }
  return c;
}

std::shared_ptr<const AnimatorController> AnimatorController::load(std::string_view name) {
  const std::string path = "anim/" + std::string(name);
  const auto json = resources::loadJson(path);
  if (!json) return nullptr;
  // Each successful call builds a new controller; animators share one by sharing the pointer.
  return fromJson(*json, name);
}

// Returns the first match or -1. During parsing it sees only the states added so far, which the
// duplicate check relies on.
int AnimatorController::stateIndex(std::string_view stateName) const {
  for (std::size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == stateName) return static_cast<int>(i);
  return -1;
}

int AnimatorController::parameterIndex(std::string_view parameterName) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i)
    if (parameters_[i].name == parameterName) return static_cast<int>(i);
  return -1;
}

}  // namespace eng
