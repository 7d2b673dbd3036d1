/*
 * Implements a window-sized node that receives touches and the back key through the director's
 * touch dispatcher. Registration follows the running state: entering registers whatever is
 * enabled, and leaving removes it again. Setters called while the layer is not running only store
 * their value for the next entry. On a running layer they take effect at once.
 */
#include "engine/layer.h"

#include "engine/director.h"

namespace engine {

Layer* Layer::create() {
  auto* l = new Layer;
  if (!l->init()) {
    delete l;
    return nullptr;
  }
  l->autorelease();
  return l;
}

Layer::~Layer() {
  // A layer normally unregisters on onExit; this covers one destroyed while still registered.
  TouchDispatcher* d = Director::sharedDirector()->getTouchDispatcher();
  // The layer is both kinds of delegate, so the cast picks which removeDelegate overload is
  // called.
  d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
  d->removeDelegate(static_cast<StandardTouchDelegate*>(this));
  d->removeBackKeyDelegate(this);
}

bool Layer::init() {
  // The position then places the lower-left corner, while scale and rotation still work around the
  // centre.
  setIgnoreAnchorPointForPosition(true);
  setAnchorPoint(Vec2(0.5f, 0.5f));
  setContentSize(Director::sharedDirector()->getWinSize());
  return true;
}

void Layer::registerWithTouchDispatcher() {
  TouchDispatcher* d = Director::sharedDirector()->getTouchDispatcher();
  if (touchMode_ == TouchMode::OneByOne) {
    d->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
  } else {
    d->addStandardDelegate(this, touchPriority_);
  }
}

void Layer::unregisterWithTouchDispatcher() {
  TouchDispatcher* d = Director::sharedDirector()->getTouchDispatcher();
  // Both kinds are removed because setTouchMode has already changed the mode when it gets here, so
  // the mode no longer tells how the layer was registered.
  d->removeDelegate(static_cast<TargetedTouchDelegate*>(this));
  d->removeDelegate(static_cast<StandardTouchDelegate*>(this));
}

// Mode, priority and swallowing are handed over at registration, so changing one means registering
// afresh.
void Layer::reregister() {
  if (!isRunning() || !touchEnabled_) return;
  unregisterWithTouchDispatcher();
  registerWithTouchDispatcher();
}

void Layer::setTouchEnabled(bool enabled) {
  if (touchEnabled_ == enabled) return;
  touchEnabled_ = enabled;
  if (!isRunning()) return;
  if (enabled) {
    registerWithTouchDispatcher();
  } else {
    unregisterWithTouchDispatcher();
  }
}

void Layer::setTouchMode(TouchMode mode) {
  if (touchMode_ == mode) return;
  touchMode_ = mode;
  reregister();
}

void Layer::setTouchPriority(int priority) {
  if (touchPriority_ == priority) return;
  touchPriority_ = priority;
  reregister();
}

void Layer::setSwallowsTouches(bool swallows) {
  if (swallowsTouches_ == swallows) return;
  swallowsTouches_ = swallows;
  reregister();
}

void Layer::setBackKeyEnabled(bool enabled) {
  if (backKeyEnabled_ == enabled) return;
  backKeyEnabled_ = enabled;
  if (!isRunning()) return;
  TouchDispatcher* d = Director::sharedDirector()->getTouchDispatcher();
  if (enabled) {
    d->addBackKeyDelegate(this);
  } else {
    d->removeBackKeyDelegate(this);
  }
}

bool Layer::onTouchBegan(Touch*) { return false; }

void Layer::onBackKey() {}

void Layer::onEnter() {
  // This precedes Node::onEnter, which sets the running flag and enters the children. A subclass
  // that enables touch before calling this method therefore only sets the flag, and registration
  // happens once, here.
  if (touchEnabled_) registerWithTouchDispatcher();
  if (backKeyEnabled_) Director::sharedDirector()->getTouchDispatcher()->addBackKeyDelegate(this);
  Node::onEnter();
}

void Layer::onExit() {
  if (touchEnabled_) unregisterWithTouchDispatcher();
  if (backKeyEnabled_) Director::sharedDirector()->getTouchDispatcher()->removeBackKeyDelegate(this);
  Node::onExit();
}

}  // namespace engine
