/*
 * Turns browser events on the canvas and window into engine input events. The html5 callbacks get
 * the WebInput back from their user pointer and call pointer(), back() or hidden(). pointer()
 * drops what belongs to no press in progress, scales the position to canvas pixels and queues the
 * event with a finger number from fingerFor(). take() empties the queue, while hidden() skips it
 * and calls its hook at once. attach() comes first, since pointer() reads the canvas it stores.
 */
#include "web_input.h"

#include <emscripten/html5.h>

#include <cstring>
#include <utility>

#include "web_canvas.h"

namespace {

using Type = engine::InputEvent::Type;
// Takes the place of a touch identifier, so pointer() serves both devices; fingerFor() maps it to
// finger 0.
constexpr long kMouse = -1;

// The user pointer is the `this` that attach() registered, so the WebInput must live as long as
// the callbacks can fire.
WebInput* of(void* user) { return static_cast<WebInput*>(user); }

EM_BOOL onMouse(int kind, const EmscriptenMouseEvent* e, void* user) {
  // Moves pass whatever button they name; pointer() decides by mouseDown_ whether they count.
  if (e->button != 0 && kind != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  Type type = kind == EMSCRIPTEN_EVENT_MOUSEDOWN    ? Type::TouchDown
              : kind == EMSCRIPTEN_EVENT_MOUSEUP    ? Type::TouchUp
              : kind == EMSCRIPTEN_EVENT_MOUSELEAVE ? Type::TouchCancel
                                                    : Type::TouchMove;
  of(user)->pointer(type, kMouse, static_cast<double>(e->targetX), static_cast<double>(e->targetY));
  return EM_TRUE;
}

EM_BOOL onTouch(int kind, const EmscriptenTouchEvent* e, void* user) {
  Type type = kind == EMSCRIPTEN_EVENT_TOUCHSTART    ? Type::TouchDown
              : kind == EMSCRIPTEN_EVENT_TOUCHEND    ? Type::TouchUp
              : kind == EMSCRIPTEN_EVENT_TOUCHCANCEL ? Type::TouchCancel
                                                     : Type::TouchMove;
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds touches that did not change. Without this check, lifting one of two
    // fingers would end both.
    if (!t.isChanged) continue;
    of(user)->pointer(type, t.identifier, static_cast<double>(t.targetX), static_cast<double>(t.targetY));
  }
  // Handled here, so the browser makes no mouse events of the touch (one tap, not two).
  return EM_TRUE;
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void* user) {
  if (e->repeat) return EM_FALSE;
  if (std::strcmp(e->key, "Escape") != 0 && std::strcmp(e->key, "Backspace") != 0) return EM_FALSE;
  of(user)->back();
  return EM_TRUE;  // Backspace must not take the page back in its history
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  of(user)->hidden(e->hidden != 0);
  return EM_FALSE;
}

}  // namespace

// Keeps a pointer to the canvas, not a copy, so the canvas must outlive this object.
void WebInput::attach(const WebCanvas& canvas, std::function<void(bool hidden)> hiddenChanged) {
  canvas_ = &canvas;
  hiddenChanged_ = std::move(hiddenChanged);
  const char* c = kCanvasSelector;
  emscripten_set_mousedown_callback(c, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(c, this, EM_TRUE, onMouse);
  emscripten_set_mousemove_callback(c, this, EM_TRUE, onMouse);
  emscripten_set_mouseleave_callback(c, this, EM_TRUE, onMouse);
  emscripten_set_touchstart_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(c, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(c, this, EM_TRUE, onTouch);
  // Keys are taken from the window because a canvas gets key events only while it has the focus.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
}

std::vector<engine::InputEvent> WebInput::take() { return std::exchange(queue_, {}); }

// Touches 7 and 9 become fingers 1 and 2. When 7 lifts, 1 is free again and goes to the next new
// touch, while 9 keeps 2.
int WebInput::fingerFor(long touchId, bool release) {
  if (touchId == kMouse) return 0;
  auto it = fingers_.find(touchId);
  int finger = 0;
  if (it != fingers_.end()) {
    finger = it->second;
  } else {
    // The smallest number no finger on the glass holds now.
    for (finger = 1;; ++finger) {
      bool used = false;
      for (const auto& [id, f] : fingers_) used = used || f == finger;
      if (!used) break;
    }
    fingers_[touchId] = finger;
  }
  if (release) fingers_.erase(touchId);
  return finger;
}

void WebInput::pointer(engine::InputEvent::Type type, long id, double cssX, double cssY) {
  if (id == kMouse) {
    // Moves and leaves count only while the button is held, as a finger on the glass.
    if (type == Type::TouchDown) {
      mouseDown_ = true;
    } else if (!mouseDown_) {
      return;
    } else if (type == Type::TouchUp || type == Type::TouchCancel) {
      mouseDown_ = false;
    }
  } else if (type != Type::TouchDown && !fingers_.count(id)) {
    // A touch that never went down here must not be given a finger number by fingerFor().
    return;
  }
  // CSS pixels of the canvas's box to the canvas's own pixels.
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvasSelector, &cssW, &cssH);
  // A canvas 1920 pixels wide in a 960 pixel box gives 2, so cssX 100 becomes 200. An empty box
  // gives 1 and avoids a division by zero.
  const double sx = cssW > 0 ? canvas_->width() / cssW : 1.0;
  const double sy = cssH > 0 ? canvas_->height() / cssH : 1.0;
  engine::InputEvent ev;
  ev.type = type;
  // An up or cancel still carries its finger's number, though the number is freed in the same
  // call.
  ev.finger = fingerFor(id, type == Type::TouchUp || type == Type::TouchCancel);
  ev.x = static_cast<float>(cssX * sx);
  ev.y = static_cast<float>(cssY * sy);
  queue_.push_back(ev);
}

void WebInput::back() {
  engine::InputEvent ev;
  ev.type = Type::Back;
  queue_.push_back(ev);
}

void WebInput::hidden(bool on) {
  // Repeated reports of one state are dropped, so the hook runs once per change; the page counts
  // as shown at first.
  if (on == hidden_) return;
  hidden_ = on;
  if (hiddenChanged_) hiddenChanged_(on);
}
