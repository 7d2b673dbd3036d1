#pragma once
/// @file
/// Menus: a Menu is a layer holding menu items; it stands at the window's centre (so its items'
/// positions are offsets from the centre), takes single touches ahead of ordinary layers and
/// swallows the ones that hit an item. An item is activated, calling its target's callback, when a
/// touch that began on it also ends on it; sliding off and back on is allowed, ending on another
/// item activates nothing.

#include <functional>
#include <vector>

#include "engine/layer.h"
#include "engine/ptr.h"

namespace engine {

class MenuItem;

/// A menu item's callback: a method of a Ref-derived target taking the item.
using SEL_MenuHandler = void (Ref::*)(Ref*);

/// Converts `void T::m(Ref*)` to SEL_MenuHandler.
template <class T>
constexpr SEL_MenuHandler menu_selector(void (T::*method)(Ref*)) {
  return static_cast<SEL_MenuHandler>(method);
}

/// Something a menu can activate. Without images it is an invisible touch area of its content size.
class MenuItem : public Node {
 public:
  /// An item calling target->selector(item) when activated (both may be null). Autoreleased.
  static MenuItem* create(Ref* target, SEL_MenuHandler selector);
  /// An item calling a function with the item when activated.
  static MenuItem* create(std::function<void(MenuItem*)> callback);

  /// Calls the callback if the item is enabled. Override to add behaviour (call the base).
  virtual void activate();
  /// The touch is on the item (pressed look).
  virtual void selected();
  /// The touch left the item or ended (normal look).
  virtual void unselected();
  /// Whether touches activate the item.
  bool isEnabled() const { return enabled_; }
  /// Enables or disables the item.
  virtual void setEnabled(bool enabled) { enabled_ = enabled; }
  /// Whether it looks pressed now.
  bool isSelected() const { return selected_; }
  /// Replaces the target and method.
  void setTarget(Ref* target, SEL_MenuHandler selector);
  /// Replaces the callback by a function.
  void setCallback(std::function<void(MenuItem*)> callback);
  /// Whether a world point lies on the item (its content rectangle, through its transform).
  bool containsWorldPoint(const Vec2& world) const;

 protected:
  MenuItem() = default;
  bool init() override;

 private:
  Ref* target_ = nullptr;  // not retained, as with the other engine callbacks
  SEL_MenuHandler selector_ = nullptr;
  std::function<void(MenuItem*)> callback_;
  bool enabled_ = true;
  bool selected_ = false;
};

/// A menu item drawn with sprites (or any nodes): a normal image, an optional selected image shown
/// while pressed, and an optional disabled image shown while disabled. Its content size is the
/// normal image's.
class MenuItemSprite : public MenuItem {
 public:
  /// An item with the three images (selected and disabled may be null) calling target->selector.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, Ref* target,
                                SEL_MenuHandler selector);
  /// The same without a disabled image.
  static MenuItemSprite* create(Node* normal, Node* selected, Ref* target, SEL_MenuHandler selector) {
    return create(normal, selected, nullptr, target, selector);
  }
  /// An item with the images calling a function.
  static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled,
                                std::function<void(MenuItem*)> callback);

  /// The normal image.
  Node* getNormalImage() const { return normal_; }
  /// The selected image (may be null).
  Node* getSelectedImage() const { return selectedImage_; }
  /// The disabled image (may be null).
  Node* getDisabledImage() const { return disabled_; }
  /// Replaces the normal image (the content size follows).
  void setNormalImage(Node* image);
  /// Replaces the selected image.
  void setSelectedImage(Node* image);
  /// Replaces the disabled image.
  void setDisabledImage(Node* image);

  void selected() override;
  void unselected() override;
  void setEnabled(bool enabled) override;

 protected:
  MenuItemSprite() = default;
  /// Sets up the images; false when there is no normal image.
  bool initWithImages(Node* normal, Node* selected, Node* disabled);

 private:
  void replace(Node*& slot, Node* image, int tag);
  void updateImages();
  Node* normal_ = nullptr;  // children of the item
  Node* selectedImage_ = nullptr;
  Node* disabled_ = nullptr;
};

/// A layer of menu items.
class Menu : public Layer {
 public:
  /// Touch priority of menus: before ordinary layers (0) and the slide menu.
  static constexpr int kDefaultTouchPriority = -128;

  /// A menu holding the items (nulls are skipped), at the window's centre. Autoreleased.
  static Menu* create(const std::vector<MenuItem*>& items = {});
  /// A menu holding the items given one by one (a trailing null is allowed and skipped).
  template <class... Items>
  static Menu* create(MenuItem* first, Items... rest) {
    return create(std::vector<MenuItem*>{first, static_cast<MenuItem*>(rest)...});
  }
  /// A menu holding one item.
  static Menu* createWithItem(MenuItem* item) { return create(std::vector<MenuItem*>{item}); }

  /// Whether the menu reacts to touches (an off menu lets touches through).
  bool isEnabled() const { return enabled_; }
  /// Switches the menu on or off; switching off while a touch is held unselects its item.
  void setEnabled(bool enabled);
  /// Places the items in a column centred on the menu's origin, first at the top, with padding
  /// points between them.
  void alignItemsVerticallyWithPadding(float padding);
  /// The same with a padding of 5.
  void alignItemsVertically() { alignItemsVerticallyWithPadding(5); }
  /// Places the items in a row centred on the menu's origin, first at the left.
  void alignItemsHorizontallyWithPadding(float padding);
  /// The same with a padding of 5.
  void alignItemsHorizontally() { alignItemsHorizontallyWithPadding(5); }
  /// The item the current touch began on, or null.
  MenuItem* getSelectedItem() const { return selectedItem_.get(); }

  bool onTouchBegan(Touch* touch) override;
  void onTouchMoved(Touch* touch) override;
  void onTouchEnded(Touch* touch) override;
  void onTouchCancelled(Touch* touch) override;
  void onExit() override;

 protected:
  Menu() = default;
  bool initWithItems(const std::vector<MenuItem*>& items);
  /// The enabled, visible item under a touch, or null.
  MenuItem* itemForTouch(Touch* touch) const;

 private:
  void endTracking();
  bool enabled_ = true;
  Ptr<MenuItem> selectedItem_;
};

}  // namespace engine
