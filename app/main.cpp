#include "engine/core/Log.h"
int main() {
  eng::log::info("Five Towers");
  return 0;
}
