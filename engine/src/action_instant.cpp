/*
 * These actions do their whole work in update and ignore the progress value. CallFunc and
 * CallFuncN run a selector or a std::function, while the others change or remove the target node.
 * The callback actions keep one counted reference, taken in the factories and dropped in the
 * destructor. Each clone goes back through a factory, so it takes its own reference.
 */
#include "engine/action_instant.h"

#include "engine/node.h"

namespace engine {

// ---- CallFunc ----

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
  auto* a = new CallFunc;
  a->selectorTarget_ = target;
  a->selector_ = selector;
  // The target stays alive as long as the action does; the destructor gives this reference back.
  if (target) target->retain();
  a->autorelease();
  return a;
}

CallFunc* CallFunc::create(std::function<void()> function) {
  auto* a = new CallFunc;
  a->function_ = std::move(function);
  a->autorelease();
  return a;
}

CallFunc* CallFunc::createKeeping(Ref* keepAlive, std::function<void()> function) {
  CallFunc* a = create(std::move(function));
  // The selector's target slot doubles as the holder of the kept object. No selector is set, so
  // update goes on to the function.
  a->selectorTarget_ = keepAlive;
  if (keepAlive) keepAlive->retain();
  return a;
}

CallFunc::~CallFunc() {
  if (selectorTarget_) selectorTarget_->release();
}

CallFunc* CallFunc::clone() const {
  // The selector tells which factory built this action. The function branch passes the kept object
  // along, so the copy retains it too; null is fine there.
  return selector_ ? create(selectorTarget_, selector_) : createKeeping(selectorTarget_, function_);
}

void CallFunc::update(float) {
  // A selector without a target falls through to the function, which is empty in that case, so
  // nothing runs. ActionManager retains the action around its step, so a callback may remove this
  // very action.
  if (selector_ && selectorTarget_) {
    (selectorTarget_->*selector_)();
  } else if (function_) {
    function_();
  }
}

// ---- CallFuncN ----

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
  // Same ownership as CallFunc; the difference is that the callback receives the node the action
  // runs on.
  auto* a = new CallFuncN;
  a->selectorTarget_ = target;
  a->selector_ = selector;
  if (target) target->retain();
  a->autorelease();
  return a;
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
  auto* a = new CallFuncN;
  a->function_ = std::move(function);
  a->autorelease();
  return a;
}

CallFuncN* CallFuncN::createKeeping(Ref* keepAlive, std::function<void(Node*)> function) {
  CallFuncN* a = create(std::move(function));
  a->selectorTarget_ = keepAlive;
  if (keepAlive) keepAlive->retain();
  return a;
}

CallFuncN::~CallFuncN() {
  if (selectorTarget_) selectorTarget_->release();
}

CallFuncN* CallFuncN::clone() const {
  // As in CallFunc, the kept object must travel with the function, or the copy could outlive what
  // its function uses.
  return selector_ ? create(selectorTarget_, selector_) : createKeeping(selectorTarget_, function_);
}

void CallFuncN::update(float) {
  Node* node = target_;
  if (selector_ && selectorTarget_) {
    (selectorTarget_->*selector_)(node);
  } else if (function_) {
    function_(node);
  }
}

// ---- Show / Hide / Place / RemoveSelf ----

Show* Show::create() {
  auto* a = new Show;
  a->autorelease();
  return a;
}

Show* Show::clone() const { return create(); }

void Show::update(float) {
  if (target_) target_->setVisible(true);
}

Hide* Hide::create() {
  auto* a = new Hide;
  a->autorelease();
  return a;
}

Hide* Hide::clone() const { return create(); }

void Hide::update(float) {
  if (target_) target_->setVisible(false);
}

Place* Place::create(const Vec2& position) {
  auto* a = new Place;
  a->position_ = position;
  a->autorelease();
  return a;
}

Place* Place::clone() const { return create(position_); }

void Place::update(float) {
  if (target_) target_->setPosition(position_);
}

RemoveSelf* RemoveSelf::create(bool cleanup) {
  auto* a = new RemoveSelf;
  a->cleanup_ = cleanup;
  a->autorelease();
  return a;
}

RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
  // Removal comes last, and no member is read after it, because taking the node out may also end
  // this action.
  if (target_) target_->removeFromParentAndCleanup(cleanup_);
}

}  // namespace engine
