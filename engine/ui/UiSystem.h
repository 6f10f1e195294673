#pragma once
// The UI's frame service: every frame it sizes the canvases to the screen, lays out enabled
// grids, hit-tests the pointers and sends the widgets their pointer events (see
// PointerEvents.h), feeds typing to the focused input field and picks world colliders; it
// draws the canvases as a screen pass. Registers itself as a world service.
//
// World picking: a press that is not over the UI asks the pick function for the object at
// the pointer's world point; that object gets the message "OnMouseDown", the release sends
// "OnMouseUp" to it, and "OnMouseUpAsButton" too when the release is over the same object.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/ScreenPass.h"
#include "engine/ui/PointerEvents.h"

namespace eng {
class Input;
}

namespace eng::ui {

class Canvas;
class GridLayoutGroup;
class Graphic;
class InputField;

class UiSystem final : public FrameService, public ScreenPass {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // Without a renderer the screen size comes from here (tests).
  void setScreenSize(int width, int height);
  int screenWidth() const;
  int screenHeight() const;

  // Pixels a pointer must move before a drag starts. Set it from the screen density
  // (for example centimetres × dpi / 2.54).
  int pixelDragThreshold() const { return dragThreshold_; }
  void setPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }
  // The screen's density in dots per inch (the window sets it from the display; 160 when
  // unknown) and the drag threshold from a distance on the glass.
  float screenDpi() const { return dpi_; }
  void setScreenDpi(float dpi) { dpi_ = dpi > 0 ? dpi : 160; }
  void setDragThresholdCentimetres(float cm) {
    setPixelDragThreshold(static_cast<int>(cm * dpi_ / 2.54f));
  }

  // The top-most UI object whose graphic catches the screen point, or nullptr.
  GameObject* raycast(Vec2 screenPoint) const;
  // Whether the primary pointer (or pointer `id`) is over a UI element now.
  bool isPointerOverUI() const;
  bool isPointerOverUI(int pointerId) const;
  // The screen centre of an active UI object found by name or path (for scripted taps).
  std::optional<Vec2> locate(std::string_view name) const;

  // The object at a world point for pointer picks (physics provides it); none by default.
  void setWorldPick(std::function<GameObject*(Vec2 worldPoint)> pick) { pick_ = std::move(pick); }

  InputField* focused() const;
  void setFocused(InputField* field);

  // Lays out canvases and grids now (also done at the start of input()).
  void layout(World& world);
  void input(World& world) override;
  void drawScreen(World& world, const RenderContext& ctx) override;

  // Canvases in drawing order.
  std::vector<Canvas*> canvases(const World& world) const;

 private:
  struct PointerState {
    PointerEventData data;
    Handle<GameObject> picked;  // world pick of the current press
    bool over = false;          // hit the UI at its last position
  };
  void dispatch(World& world, Input& input);
  void handleDown(PointerState& s, Vec2 pos);
  void handleMove(PointerState& s, Vec2 pos);
  void handleUp(PointerState& s, Vec2 pos, bool touch);
  void updateHover(PointerState& s, GameObject* hit);
  void worldPickDown(World& world, PointerState& s, Vec2 pos);
  void worldPickUp(World& world, PointerState& s, Vec2 pos);

  // Canvases and grids of the world, found again only when its structure changes: walking
  // the whole world every frame costs more than the layout itself.
  void refreshFound(const World& world) const;

  World* world_;
  mutable const World* foundIn_ = nullptr;
  mutable std::uint64_t foundAt_ = 0;
  mutable std::vector<Canvas*> foundCanvases_;
  mutable std::vector<GridLayoutGroup*> foundGrids_;
  int screenW_ = 720, screenH_ = 1280;
  int dragThreshold_ = 10;
  float dpi_ = 160;
  std::map<int, PointerState> pointers_;
  Handle<Component> focused_;
  std::function<GameObject*(Vec2)> pick_;
};

}  // namespace eng::ui
