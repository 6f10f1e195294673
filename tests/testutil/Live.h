#pragma once
// The object a handle or a manager's instance() names; a test that reaches a gone object stops
// there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Handle.h"

namespace testutil {

template <typename T>
T& live(T* p) {
  if (!p) {
    ADD_FAILURE() << "a scene object the test needs is gone";
    std::abort();
  }
  return *p;
}

template <typename T>
T& live(const eng::Handle<T>& h) {
  return live(h.get());
}

}  // namespace testutil
