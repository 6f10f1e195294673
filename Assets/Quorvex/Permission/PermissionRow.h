#pragma once
// Builds one clause row of the consent popup under the scroll view's content: "Clause<id>"
// with the toggle "Agree<id>" (its tick "Check"), the clause text and the page link
// "Detail<id>". Row `index` counts from the top.

#include <cstddef>

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace Quorvex {

struct PermissionData;
class PermissionItem;

PermissionItem& BuildPermissionRow(eng::World& world, eng::GameObject& content,
                                   const PermissionData& data, std::size_t index);

}  // namespace Quorvex
