// `--script` files: any text parses or is refused naming its line; nothing is queued then.
#include <cstdlib>
#include <string>

#include "engine/input/ScriptedInput.h"
#include "tests/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eng::ScriptedInput script;
  std::string error;
  if (!script.parse(fuzz::text(data, size), error)) {
    if (error.find("line ") != 0 || script.pending() != 0) std::abort();
  }
  return 0;
}
