#include "core/items/Card.h"

#include "engine/util/Numbers.h"

namespace core {

int Card::needCount() const {
  return static_cast<int>(eng::roundHalfEven(level * 0.5)) + 1;
}

float Card::devilPower() const {
  const int g = toInt(grade);
  if (level <= 0 || g < 0 || g >= kCardGradeCount) return 0;
  return arrFloat_AttackPower[static_cast<std::size_t>(g)] * static_cast<float>(level);
}

bool Card::SetData(std::string_view text) {
  const auto slash = text.find('/');
  if (slash == std::string_view::npos) return false;
  const std::string_view rest = text.substr(slash + 1);
  int l = 0;
  int c = 0;
  if (!eng::parseInt(text.substr(0, slash), l) || !eng::parseInt(rest.substr(0, rest.find('/')), c))
    return false;
  level = l;
  count = c;
  return true;
}

std::string Card::GetSaveData() const {
  return std::to_string(level) + "/" + std::to_string(count);
}

}  // namespace core
