/*
 * Draws a tree of scene objects and a panel for the selected one inside a Dear ImGui window. The
 * painter calls the hook set by install_inspector, which runs draw() with a selection kept in the
 * runtime's class state, so it lasts from frame to frame. A click in tree() stores the selection,
 * and draw() passes it to details() later in the same frame.
 */
#include "platform/ui/draw/inspector.hpp"

#include <imgui.h>

#include "platform/input/input.hpp"
#include "platform/runtime/registry.hpp"
#include "platform/runtime/runtime.hpp"
#include "platform/ui/draw/widget_painter.hpp"

namespace reef {

namespace {

struct InspectorState {
  ObjectRef selected;
};

void tree(SceneObject& o, InspectorState& state) {
  ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
  if (o.children().empty()) flags |= ImGuiTreeNodeFlags_Leaf;
  if (state.selected.get() == &o) flags |= ImGuiTreeNodeFlags_Selected;
  if (!o.active_in_hierarchy()) ImGui::PushStyleColor(ImGuiCol_Text, ImVec4(0.6f, 0.6f, 0.6f, 1));
  // The object's address is the node's id, so siblings with equal names open and close separately.
  // The name goes through "%s" so that a percent sign in it is not read as a format.
  bool open = ImGui::TreeNodeEx(static_cast<void*>(&o), flags, "%s", o.name().c_str());
  if (!o.active_in_hierarchy()) ImGui::PopStyleColor();
  // Asks about the last item drawn, so it must come before the children are drawn.
  if (ImGui::IsItemClicked()) state.selected = ObjectRef(&o);
  if (open) {
    for (SceneObject* ch : o.children()) tree(*ch, state);
    // Pairs with an open node only. A leaf counts as open too, so it also needs the pop.
    ImGui::TreePop();
  }
}

void details(SceneObject& o) {
  ImGui::Text("%s  tag %s  layer %d", o.path().c_str(), o.tag().c_str(), o.layer());
  Vec3 p = o.transform().position(), e = o.transform().euler_angles();
  ImGui::Text("position %.2f %.2f %.2f  rotation %.1f %.1f %.1f", p.x, p.y, p.z, e.x, e.y, e.z);
  for (auto& c : o.components()) {
    const TypeInfo* info = c->type_info();
    if (!ImGui::CollapsingHeader(c->type_name().c_str(), ImGuiTreeNodeFlags_DefaultOpen)) continue;
    // Without type info the component still gets its header, but no fields.
    if (!info) continue;
    for (auto& f : info->fields) ImGui::TextWrapped("%s: %s", f.name.c_str(), f.save(*c).dump().c_str());
  }
}

// The pointer, as Dear ImGui reads it (from the top-left), for the next frame of the inspector.
void feed_pointer(Runtime& rt) {
  Input* input = rt.service<Input>();
  if (!input) return;
  ImGuiIO& io = ImGui::GetIO();
  Vec2 p = input->pointer_position();
  // ImGui counts y downwards, so the pointer is flipped: at height 720, y 700 becomes 20.
  io.MousePos = ImVec2(p.x, io.DisplaySize.y - p.y);
  // A press and release within one frame still counts as a press for that frame.
  io.MouseDown[0] = input->pointer_down(PointerButton::Left) || input->pointer_held(PointerButton::Left);
  io.MouseDown[1] = input->pointer_down(PointerButton::Right) || input->pointer_held(PointerButton::Right);
}

void draw(Runtime& rt, InspectorState& state) {
  feed_pointer(rt);
  ImGui::SetNextWindowSize(ImVec2(420, 520), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Inspector (F1)")) {
    // ImGui wants End() even when Begin() returns false for a collapsed window.
    ImGui::End();
    return;
  }
  const Time& t = rt.time();
  ImGui::Text("frame %llu  %.2f ms (smoothed %.2f ms)", static_cast<unsigned long long>(t.frame_count),
              t.unscaled_delta_time * 1000.0f, t.smooth_delta_time * 1000.0f);
  float scale = t.time_scale;
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) rt.set_time_scale(scale);
  ImGui::Separator();
  ImGui::BeginChild("tree", ImVec2(0, 220), true);
  for (SceneObject* root : rt.roots())
    if (!root->destroyed()) tree(*root, state);
  ImGui::EndChild();
  if (SceneObject* o = state.selected.get()) details(*o);
  ImGui::End();
}

}  // namespace

void install_inspector(Runtime& rt, WidgetPainter& painter) {
  // The hook holds rt by reference, so rt must outlive it.
  painter.painter().set_inspector([&rt] { draw(rt, rt.class_state<InspectorState>()); });
}

}  // namespace reef
