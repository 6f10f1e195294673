#pragma once
// The templates of the five tower bosses ("Boss_T1" .. "Boss_T5") and of their strike copies,
// beam pieces and falling stone, built from the "boss" kind entries of the enemy templates and
// the shared "boss" section. A boss entry is checked whole before it is registered: a field
// the boss uses that is missing, or a count that does not hold, names the template and field.

#include <string>
#include <string_view>

#include "engine/core/Json.h"
#include "engine/util/JsonRead.h"

namespace eng {
class World;
}

namespace battle {

// "" when the boss entry can be built, else "<template>: <what is wrong>".
std::string CheckBossTemplate(const eng::Json& entry, const eng::Json& shared);
// Every boss entry of the enemy templates file, checked; "" when all hold (or the file cannot
// be read, which its loader reports), else the first fault.
std::string CheckBossTemplates(std::string_view resource = "battle/enemies");

// Registers the boss of `entry` and its parts; false (logged, nothing registered) when the
// entry does not pass CheckBossTemplate.
bool RegisterBossTemplate(eng::World& world, const eng::json::Reader& reader,
                          const eng::Json& entry, const eng::Json& shared);

}  // namespace battle
