/*
 * Implements buttons and the layer that lets touches press them. A touch that begins on an enabled
 * item makes the menu track that item; moving off and back on toggles its highlight, and lifting
 * over it activates it. The menu tracks one item at a time and drops it on release, cancellation,
 * disabling or exit. Sprite items reflect these states by showing one of up to three child images.
 */
#include "engine/menu.h"

#include "engine/director.h"
#include "engine/touch.h"
#include "factory.h"

namespace engine {

namespace {
constexpr int kNormalTag = 0x4E4D;
constexpr int kSelectedTag = 0x5345;
constexpr int kDisabledTag = 0x4449;

}  // namespace

// ---- MenuItem ----

bool MenuItem::init() {
  if (!Node::init()) return false;
  setAnchorPoint(Vec2(0.5f, 0.5f));
  // Without the cascade flags, fading or tinting the item would not reach its image children.
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  return true;
}

MenuItem* MenuItem::create(Ref* target, SEL_MenuHandler selector) {
  return autoreleasedIf(new MenuItem(), [&](MenuItem* m) {
    if (!m->init()) return false;
    m->setTarget(target, selector);
    return true;
  });
}

MenuItem* MenuItem::create(std::function<void(MenuItem*)> callback) {
  return autoreleasedIf(new MenuItem(), [&](MenuItem* m) {
    if (!m->init()) return false;
    m->setCallback(std::move(callback));
    return true;
  });
}

// A target with selector and a callback exclude each other: setting one clears the other, so
// activate has a single handler to run.
void MenuItem::setTarget(Ref* target, SEL_MenuHandler selector) {
  target_ = target;
  selector_ = selector;
  callback_ = nullptr;
}

void MenuItem::setCallback(std::function<void(MenuItem*)> callback) {
  callback_ = std::move(callback);
  target_ = nullptr;
  selector_ = nullptr;
}

void MenuItem::activate() {
  if (!enabled_) return;
  // The callback may remove the item or replace the scene; keep it alive until we are done.
  Ptr<MenuItem> self(this);
  if (callback_) {
    // Runs a copy, because the handler may set a new one on this item and so destroy the function
    // being executed.
    auto cb = callback_;
    cb(this);
  } else if (target_ && selector_) {
    (target_->*selector_)(this);
  }
}

void MenuItem::selected() { selected_ = true; }
void MenuItem::unselected() { selected_ = false; }

bool MenuItem::containsWorldPoint(const Vec2& world) const {
  const Size& s = getContentSize();
  // Testing in the item's own space accounts for the rotation and scale of the item and its
  // ancestors. Points on the border count as inside.
  Vec2 local = convertToNodeSpace(world);
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

// ---- MenuItemSprite ----

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                       SEL_MenuHandler selector) {
  return autoreleasedIf(new MenuItemSprite(), [&](MenuItemSprite* m) {
    if (!m->initWithImages(normal, selected, disabled)) return false;
    m->setTarget(target, selector);
    return true;
  });
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       std::function<void(MenuItem*)> callback) {
  return autoreleasedIf(new MenuItemSprite(), [&](MenuItemSprite* m) {
    if (!m->initWithImages(normal, selected, disabled)) return false;
    m->setCallback(std::move(callback));
    return true;
  });
}

bool MenuItemSprite::initWithImages(Node* normal, Node* selected, Node* disabled) {
  // Only the normal image is required; updateImages falls back to it when another is null.
  if (!normal || !MenuItem::init()) return false;
  setNormalImage(normal);
  setSelectedImage(selected);
  setDisabledImage(disabled);
  return true;
}

// Shared by the three setters; slot refers to the member being changed, and a null image empties
// it.
void MenuItemSprite::replace(Node*& slot, Node* image, int tag) {
  if (image == slot) return;
  if (slot) removeChild(slot, true);
  slot = image;
  if (image) {
    // addChild ignores a node that already has a parent, so it must be detached first. Passing
    // false keeps its actions and timers.
    if (image->getParent()) image->removeFromParentAndCleanup(false);
    addChild(image, 0, tag);
    // Pins the image's lower-left corner to the item's, so the image covers the item's content
    // area.
    image->setAnchorPoint(Vec2(0, 0));
    image->setPosition(Vec2(0, 0));
  }
  updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
  // Null is ignored, so a normal image can be replaced but not taken away.
  if (!image) return;
  replace(normal_, image, kNormalTag);
  // This size is also the touch area that containsWorldPoint tests.
  setContentSize(image->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replace(selectedImage_, image, kSelectedTag); }
void MenuItemSprite::setDisabledImage(Node* image) { replace(disabled_, image, kDisabledTag); }

// At most one image shows. A disabled item without a disabled image, or a pressed one without a
// selected image, keeps showing the normal one.
void MenuItemSprite::updateImages() {
  bool showDisabled = !isEnabled() && disabled_;
  bool showSelected = isEnabled() && isSelected() && selectedImage_;
  if (normal_) normal_->setVisible(!showDisabled && !showSelected);
  if (selectedImage_) selectedImage_->setVisible(showSelected);
  if (disabled_) disabled_->setVisible(showDisabled);
}

void MenuItemSprite::selected() {
  MenuItem::selected();
  updateImages();
}

void MenuItemSprite::unselected() {
  MenuItem::unselected();
  updateImages();
}

void MenuItemSprite::setEnabled(bool enabled) {
  // The base call must come first, since updateImages reads the stored state; selected and
  // unselected follow the same order.
  MenuItem::setEnabled(enabled);
  updateImages();
}

// ---- Menu ----

Menu* Menu::create(const std::vector<MenuItem*>& items) {
  return autoreleasedIf(new Menu(), [&](Menu* m) { return m->initWithItems(items); });
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
  if (!Layer::init()) return false;
  // The menu is not running yet, so these calls only store settings that onEnter uses to register
  // it.
  setTouchMode(TouchMode::OneByOne);
  setTouchPriority(kDefaultTouchPriority);
  setSwallowsTouches(true);
  setTouchEnabled(true);
  setCascadeOpacityEnabled(true);
  setCascadeColorEnabled(true);
  Size win = Director::sharedDirector()->getWinSize();
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(win);
  // With the anchor ignored, this puts the menu's origin at the window centre: (240, 160) in a 480
  // by 320 window. An item at (0, 0) thus appears in the middle.
  setPosition(Vec2(win.width / 2, win.height / 2));
  int z = 0;
  for (MenuItem* item : items) {
    // Later items get a higher z and lie on top; null entries are skipped without using up a z
    // value.
    if (item) addChild(item, z++);
  }
  return true;
}

void Menu::setEnabled(bool enabled) {
  // Disabling in mid-touch drops the tracked item without activating it.
  if (!enabled && selectedItem_) endTracking();
  enabled_ = enabled;
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
  // Starting at -padding cancels the gap added after the last child. Two items 40 high with
  // padding 10 total 90, so y starts at 45 and their centres land at 25 and -25.
  float height = -padding;
  for (Node* c : getChildren()) height += c->getContentSize().height * c->getScaleY() + padding;
  float y = height / 2;
  for (Node* c : getChildren()) {
    float h = c->getContentSize().height * c->getScaleY();
    // Places the child's centre, which relies on the middle anchor that MenuItem::init sets.
    c->setPosition(Vec2(0, y - h / 2));
    y -= h + padding;
  }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
  float width = -padding;
  for (Node* c : getChildren()) width += c->getContentSize().width * c->getScaleX() + padding;
  // Works like the vertical version, but runs from left to right in child order.
  float x = -width / 2;
  for (Node* c : getChildren()) {
    float w = c->getContentSize().width * c->getScaleX();
    c->setPosition(Vec2(x + w / 2, 0));
    x += w + padding;
  }
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
  Vec2 p = touch->getLocation();
  const auto& children = getChildren();
  // Items drawn last lie on top; they get the touch first.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    // Children that are not menu items are passed over.
    auto* item = dynamic_cast<MenuItem*>(*it);
    if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(p)) return item;
  }
  return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
  // A second touch is refused while an item is being tracked.
  if (!enabled_ || !isVisible() || selectedItem_) return false;
  // A hidden ancestor stops drawing but leaves the menu's own visible flag set, so the chain is
  // checked here.
  for (Node* n = getParent(); n; n = n->getParent()) {
    if (!n->isVisible()) return false;
  }
  MenuItem* item = itemForTouch(touch);
  if (!item) return false;
  selectedItem_ = item;
  item->selected();
  return true;
}

void Menu::onTouchMoved(Touch* touch) {
  if (!selectedItem_) return;
  // The test asks for the topmost item under the touch, so sliding onto another enabled item in
  // front counts as outside.
  bool inside = itemForTouch(touch) == selectedItem_.get();
  if (inside && !selectedItem_->isSelected()) selectedItem_->selected();
  if (!inside && selectedItem_->isSelected()) selectedItem_->unselected();
}

void Menu::onTouchEnded(Touch* touch) {
  if (!selectedItem_) return;
  // endTracking clears the member, so this reference keeps the item alive for the activation.
  Ptr<MenuItem> item = selectedItem_;
  bool inside = itemForTouch(touch) == item.get();
  // Tracking ends before the handler runs, so the handler finds the menu idle and may disable or
  // remove it.
  endTracking();
  if (inside) item->activate();
}

void Menu::onTouchCancelled(Touch*) { endTracking(); }

void Menu::endTracking() {
  if (selectedItem_ && selectedItem_->isSelected()) selectedItem_->unselected();
  selectedItem_ = nullptr;
}

void Menu::onExit() {
  // Layer::onExit unregisters the menu, after which no end of touch would come to clear the item.
  endTracking();
  Layer::onExit();
}

}  // namespace engine
