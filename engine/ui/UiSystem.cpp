/*
 * Runs the UI of one world: input() lays out the canvases, turns queued pointer events into
 * handler calls and then passes typing to the focused field, while drawScreen() walks the canvases
 * to draw them. Each pointer has a state in pointers_ that links its press, moves and release;
 * targets remembered there are handles, because objects may go away between events. Drawing runs
 * from back to front and hit tests from front to back, so the graphic drawn last is the first to
 * catch a pointer.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {
namespace {

// Calls `fn` on every active, enabled component of `o` of handler type H.
template <typename H, typename F>
void send(GameObject* o, F&& fn) {
  if (!o) return;
  // Handles are gathered before the first call, because a handler may add or remove components and
  // so upset a loop over the live list. Each target is checked again right before its call, so one
  // disabled by an earlier handler is skipped.
  std::vector<Handle<Component>> targets;
  for (const auto& c : o->components())
    if (dynamic_cast<H*>(c.get())) targets.push_back(c.get());
  for (const auto& h : targets)
    if (Component* c = h.get(); c && c->isActiveAndEnabled()) fn(*dynamic_cast<H*>(c));
}

// The nearest object from `o` upwards with an active handler of type H.
template <typename H>
GameObject* handlerOf(GameObject* o) {
  // Starting at `o` and climbing lets a press on a child, such as a label, reach the widget that
  // holds it.
  for (; o; o = o->parent())
    for (const auto& c : o->components())
      if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return o;
  return nullptr;
}

// One enabled mask on the object or an ancestor that does not contain the point is enough to
// reject it, so a row scrolled out of a masked list cannot be hit. A mask without a RectTransform
// clips nothing.
bool clippedAway(const GameObject& o, Vec2 p) {
  for (const GameObject* a = &o; a; a = a->parent())
    if (const auto* m = a->getComponent<RectMask2D>(); m && m->enabled())
      if (const auto* rt = a->getComponent<RectTransform>(); rt && !rt->screenRect().contains(p))
        return true;
  return false;
}

// Lists a parent before its children and siblings in order, as drawScreen draws them; raycast
// depends on this when it reads the list backwards.
void collectGraphics(GameObject& o, std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy()) return;
  for (const auto& c : o.components())
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) out.push_back(g);
  for (std::size_t i = 0; i < o.childCount(); ++i)
    collectGraphics(*o.child(i), out);
}

}  // namespace

UiSystem::UiSystem(World& world) : world_(&world) {
  world.setService<UiSystem>(this);
}

UiSystem::~UiSystem() {
  // Another UiSystem may have registered since; its entry must not be cleared.
  if (world_->service<UiSystem>() == this) world_->setService<UiSystem>(nullptr);
}

void UiSystem::setScreenSize(int width, int height) {
  screenW_ = std::max(1, width);
  screenH_ = std::max(1, height);
}

int UiSystem::screenWidth() const {
  const RenderSystem* rs = world_->service<RenderSystem>();
  return rs ? rs->screenWidth() : screenW_;
}

int UiSystem::screenHeight() const {
  const RenderSystem* rs = world_->service<RenderSystem>();
  return rs ? rs->screenHeight() : screenH_;
}

void UiSystem::refreshFound(const World& world) const {
  // The cached pointers are raw, so this relies on the structure version changing whenever a
  // canvas or grid is added or removed.
  if (foundIn_ == &world && foundAt_ == world.structureVersion()) return;
  foundCanvases_ = world.findComponents<Canvas>();
  foundGrids_ = world.findComponents<GridLayoutGroup>();
  foundIn_ = &world;
  foundAt_ = world.structureVersion();
}

std::vector<Canvas*> UiSystem::canvases(const World& world) const {
  refreshFound(world);
  std::vector<Canvas*> out;
  for (Canvas* c : foundCanvases_)
    if (c->enabled() && c->visible()) out.push_back(c);
  // The sort is stable, so canvases with equal sorting orders keep the order in which they were
  // found, and drawing and hit tests agree on it.
  std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
    return a->sortingOrder() < b->sortingOrder();
  });
  return out;
}

void UiSystem::layout(World& world) {
  const int w = screenWidth(), h = screenHeight();
  for (Canvas* c : canvases(world))
    c->updateScale(w, h);
  refreshFound(world);
  const std::vector<GridLayoutGroup*> grids = foundGrids_;  // a grid's layout may change the tree
  for (GridLayoutGroup* g : grids)
    if (g->enabled()) g->apply();
}

GameObject* UiSystem::raycast(Vec2 p) const {
  auto cs = canvases(*world_);
  for (auto it = cs.rbegin(); it != cs.rend(); ++it) {
    std::vector<Graphic*> gs;
    collectGraphics((*it)->gameObject(), gs);
    for (auto g = gs.rbegin(); g != gs.rend(); ++g)
      if ((*g)->raycastTarget() && (*g)->hitTest(p) && !clippedAway((*g)->gameObject(), p))
        return &(*g)->gameObject();
  }
  return nullptr;
}

bool UiSystem::isPointerOverUI() const {
  const Input* in = world_->service<Input>();
  if (!in || in->pointers().empty()) return false;
  // The mouse is the primary pointer when there is one, otherwise the first pointer listed.
  const Pointer* m = in->pointer(Input::kMouse);
  return isPointerOverUI(m ? m->id : in->pointers().front().id);
}

bool UiSystem::isPointerOverUI(int pointerId) const {
  const Input* in = world_->service<Input>();
  const Pointer* p = in ? in->pointer(pointerId) : nullptr;
  return p && raycast(p->position) != nullptr;
}

std::optional<Vec2> UiSystem::locate(std::string_view name) const {
  GameObject* o = world_->find(name);
  if (!o) {
    // Not a root path: search every canvas tree by name.
    for (Canvas* c : canvases(*world_))
      if ((o = c->gameObject().find(name))) break;
  }
  if (!o || !o->activeInHierarchy()) return std::nullopt;
  const RectTransform* rt = o->getComponent<RectTransform>();
  if (!rt) return std::nullopt;
  // A world-space canvas without its camera shows nothing to tap.
  if (const Canvas* c = rt->canvas(); c && !c->visible()) return std::nullopt;
  return rt->screenRect().center();
}

InputField* UiSystem::focused() const {
  return dynamic_cast<InputField*>(focused_.get());
}

void UiSystem::setFocused(InputField* field) {
  InputField* old = focused();
  // Stored before the old field ends its edit, so code run by endEdit already sees the new focus.
  focused_ = field;
  if (old && old != field) old->endEdit();
}

void UiSystem::input(World& world) {
  // Layout comes first so that the hit tests below use this frame's rectangles.
  layout(world);
  if (Input* in = world.service<Input>()) {
    dispatch(world, *in);
    // Focus is read after dispatch, because a press in this batch may have moved it.
    if (InputField* f = focused()) f->processTyping(*in);
  }
}

void UiSystem::updateHover(PointerState& s, GameObject* hit) {
  GameObject* old = s.data.pointerEnter.get();
  if (old == hit) return;
  // The nearest object both chains share stays entered.
  GameObject* common = nullptr;
  // Moving from a label to an icon in the same button finds the button as the common object: the
  // label exits, the icon enters and the button hears nothing. With no old target nothing is
  // common, and the whole chain enters.
  for (GameObject* a = hit; a && !common; a = a->parent())
    if (old && (old == a || old->isDescendantOf(*a))) common = a;
  for (GameObject* o = old; o && o != common; o = o->parent())
    send<PointerExitHandler>(o, [&](PointerExitHandler& h) { h.onPointerExit(s.data); });
  // Changed between the two loops, so exit handlers still read the old object in the event data
  // and enter handlers the new one.
  s.data.pointerEnter = hit;
  for (GameObject* o = hit; o && o != common; o = o->parent())
    send<PointerEnterHandler>(o, [&](PointerEnterHandler& h) { h.onPointerEnter(s.data); });
}

void UiSystem::handleDown(PointerState& s, Vec2 pos) {
  s.data.position = s.data.pressPosition = pos;
  s.data.delta = {};
  s.data.dragging = false;
  s.data.eligibleForClick = true;
  GameObject* hit = raycast(pos);
  s.over = hit != nullptr;
  updateHover(s, hit);
  // A press outside the focused field ends its edit; one on the field or its descendants does not.
  // This runs before the down handlers, so a field that takes the focus in its handler is not
  // ended by its own press.
  if (InputField* f = focused();
      f && (!hit || !hit->isDescendantOf(f->gameObject())) && hit != &f->gameObject())
    f->endEdit();
  // Objects that handle only clicks get no down call but still become the press target, which
  // handleUp needs to send them the click.
  GameObject* press = handlerOf<PointerDownHandler>(hit);
  if (press)
    send<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.onPointerDown(s.data); });
  else
    press = handlerOf<PointerClickHandler>(hit);
  s.data.pointerPress = press;
  // Looked up separately from the press, so the two can differ: for a button inside a ScrollRect,
  // the button is pressed while the ScrollRect waits for a drag.
  s.data.pointerDrag = handlerOf<DragHandler>(hit);
}

void UiSystem::handleMove(PointerState& s, Vec2 pos) {
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  GameObject* hit = raycast(pos);
  s.over = hit != nullptr;
  updateHover(s, hit);
  GameObject* drag = s.data.pointerDrag.get();
  if (!drag) return;
  // Distance is measured from the press point, so small moves add up: with a threshold of 10, two
  // moves of 6 in one direction start the drag on the second. From then on the release is no
  // longer a click.
  if (!s.data.dragging &&
      Vec2::distance(pos, s.data.pressPosition) >= static_cast<float>(dragThreshold_)) {
    send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(s.data); });
    s.data.dragging = true;
    s.data.eligibleForClick = false;
    // A press taken over by a drag elsewhere is released at once.
    if (GameObject* press = s.data.pointerPress.get(); press && press != drag) {
      send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
      s.data.pointerPress.reset();
    }
  }
  if (s.data.dragging) send<DragHandler>(drag, [&](DragHandler& h) { h.onDrag(s.data); });
}

void UiSystem::handleUp(PointerState& s, Vec2 pos, bool touch) {
  // A release can arrive at a new position without a move before it. Handling the move first
  // delivers the last drag step, and may itself start a drag that cancels the click.
  if (pos != s.data.position) handleMove(s, pos);
  GameObject* hit = raycast(pos);
  s.over = hit != nullptr;
  GameObject* press = s.data.pointerPress.get();
  if (press) send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(s.data); });
  // A click needs a press target that no drag has taken over, and a release over something whose
  // nearest click handler is that same object.
  if (press && s.data.eligibleForClick && handlerOf<PointerClickHandler>(hit) == press)
    send<PointerClickHandler>(press, [&](PointerClickHandler& h) { h.onPointerClick(s.data); });
  if (s.data.dragging)
    if (GameObject* drag = s.data.pointerDrag.get())
      send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(s.data); });
  // Cleared only after the handlers have run, since they are given this same data.
  s.data.pointerPress.reset();
  s.data.pointerDrag.reset();
  s.data.dragging = false;
  s.data.eligibleForClick = false;
  if (touch) updateHover(s, nullptr);  // a lifted finger leaves what it touched
}

void UiSystem::worldPickDown(World& world, PointerState& s, Vec2 pos) {
  s.picked.reset();
  // Relies on `over` as handleDown has just set it, so dispatch must call that first.
  if (!pick_ || s.over) return;
  const Camera* cam = Camera::main(world);
  if (!cam) return;
  if (GameObject* o = pick_(cam->screenToWorldPoint({pos.x, pos.y, 0}).xy())) {
    s.picked = o;
    o->sendMessage("OnMouseDown");
  }
}

void UiSystem::worldPickUp(World& world, PointerState& s, Vec2 pos) {
  GameObject* o = s.picked.get();
  s.picked.reset();
  if (!o) return;
  // Sent wherever the release lands, even over the UI, so an object that saw the press also learns
  // of its end.
  o->sendMessage("OnMouseUp");
  const Camera* cam = Camera::main(world);
  if (cam && pick_ && !s.over && pick_(cam->screenToWorldPoint({pos.x, pos.y, 0}).xy()) == o)
    o->sendMessage("OnMouseUpAsButton");
}

void UiSystem::dispatch(World& world, Input& input) {
  for (const PointerEvent& e : input.events()) {
    PointerState& s = pointers_[e.pointerId];
    s.data.pointerId = e.pointerId;
    switch (e.action) {
      case PointerAction::Down:
        handleDown(s, e.position);
        worldPickDown(world, s, e.position);
        break;
      case PointerAction::Move:
        handleMove(s, e.position);
        break;
      case PointerAction::Up:
        // Pointers other than the mouse count as touches and lose their hover on release; the
        // mouse goes on hovering.
        handleUp(s, e.position, e.pointerId != Input::kMouse);
        worldPickUp(world, s, e.position);
        break;
    }
  }
  // Forgets touches that are no longer held, so the map does not grow with each new id. The mouse
  // entry stays, as it carries the hover between presses.
  std::erase_if(pointers_, [&](const auto& kv) {
    const Pointer* p = input.pointer(kv.first);
    return (!p || !p->held) && kv.first != Input::kMouse && kv.second.data.pointerEnter.empty();
  });
}

void UiSystem::drawScreen(World& world, const RenderContext& ctx) {
  UiDrawContext ui;
  ui.render = &ctx;
  ui.screenHeight = static_cast<float>(screenHeight());
  for (Canvas* c : canvases(world)) {
    ui.canvasScale = c->scale();
    // Depth-first in sibling order; masks narrow the clip for their subtree.
    std::vector<ClipRect> clips{ClipRect{}};
    // A std::function, because a lambda declared with auto could not call itself by name.
    const std::function<void(GameObject&)> visit = [&](GameObject& o) {
      if (!o.activeInHierarchy()) return;
      bool pushed = false;
      if (const auto* m = o.getComponent<RectMask2D>(); m && m->enabled())
        if (const auto* rt = o.getComponent<RectTransform>()) {
          const Rect r = rt->screenRect();
          // Screen rectangles count y from the bottom, clips from the top: on a screen 1280 high,
          // a mask at y 100 with height 200 starts at 1280 - 100 - 200 = 980.
          ClipRect cr{static_cast<int>(r.x), static_cast<int>(ui.screenHeight - r.y - r.height),
                      static_cast<int>(r.width), static_cast<int>(r.height), true};
          if (clips.back().enabled) {
            const int x0 = std::max(cr.x, clips.back().x), y0 = std::max(cr.y, clips.back().y);
            const int x1 = std::min(cr.x + cr.w, clips.back().x + clips.back().w);
            const int y1 = std::min(cr.y + cr.h, clips.back().y + clips.back().h);
            // Keeps the overlap with the enclosing clip. Masks that do not meet, say x 0 to 100
            // and 150 to 250, would give a width of -50; the max turns it into an empty clip.
            cr = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0), true};
          }
          clips.push_back(cr);
          pushed = true;
        }
      ctx.list->setClip(clips.back());
      for (const auto& comp : o.components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->enabled()) g->drawUi(ui);
      for (std::size_t i = 0; i < o.childCount(); ++i)
        visit(*o.child(i));
      if (pushed) clips.pop_back();
      ctx.list->setClip(clips.back());
    };
    visit(c->gameObject());
  }
  // Puts the default clip back, so that no mask affects what is drawn afterwards.
  ctx.list->setClip({});
}

}  // namespace eng::ui
