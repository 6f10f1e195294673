#pragma once
// Weak handles: an index into one slot table plus a generation. A handle tells whether the
// object or component it names still exists; it never keeps it alive. Main thread only.

#include <cstdint>

namespace eng {

// Base of everything a handle can name (objects, components, running sequences).
// Copying a Tracked gives the copy a slot of its own.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&);
  Tracked& operator=(const Tracked&) { return *this; }
  virtual ~Tracked();

  std::uint32_t slotIndex() const { return index_; }
  std::uint32_t slotGeneration() const { return generation_; }

  // Resolves a slot; nullptr when the generation no longer matches.
  static Tracked* resolve(std::uint32_t index, std::uint32_t generation);

 private:
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(const T* p) {  // NOLINT(google-explicit-constructor): handles stand in for pointers
    if (p) {
      index_ = p->slotIndex();
      generation_ = p->slotGeneration();
    }
  }
  T* get() const {
    return generation_ ? static_cast<T*>(Tracked::resolve(index_, generation_)) : nullptr;
  }
  T* operator->() const { return get(); }
  bool alive() const { return get() != nullptr; }
  explicit operator bool() const { return alive(); }
  bool empty() const { return generation_ == 0; }
  void reset() { index_ = generation_ = 0; }
  bool operator==(const Handle& o) const {
    return index_ == o.index_ && generation_ == o.generation_;
  }
  template <typename U>
  Handle<U> as() const {
    Handle<U> h;
    h.index_ = index_;
    h.generation_ = generation_;
    return h;
  }

 private:
  template <typename U>
  friend class Handle;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace eng
