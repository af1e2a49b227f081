#pragma once
// Indexes that come from scene data or saves: an entry out of range is a data fault, logged with
// the component and the field, never read.
#include <string_view>
#include <vector>

#include "platform/runtime/component.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/runtime/scene_object.hpp"

namespace reef::game {

// Entry `index` of `list`, or null (one error line naming `owner` and `field`).
template <class T>
T* checked_entry(const Component& owner, std::vector<T>& list, int index, std::string_view field) {
  if (index >= 0 && static_cast<size_t>(index) < list.size()) return &list[static_cast<size_t>(index)];
  owner.runtime().log().error("{} on \"{}\": {} has no entry {} (it holds {})", owner.type_name(),
                              owner.object().path(), field, index, list.size());
  return nullptr;
}

}  // namespace reef::game
