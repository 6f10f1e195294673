#pragma once
// The object a handle names; a test that reaches a gone object stops there.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Handle.h"

namespace testutil {

template <typename T>
T& live(const eng::Handle<T>& h) {
  T* p = h.get();
  if (!p) {
    ADD_FAILURE() << "a scene object the test needs is gone";
    std::abort();
  }
  return *p;
}

}  // namespace testutil
