/*
 * Builds the clipping container in two steps and deletes it when init fails.
 */
#include "arsenal/arsenal_buttons_container.h"

ArsenalButtonsContainer* ArsenalButtonsContainer::create() {
  auto* container = new ArsenalButtonsContainer();
  if (!container->init()) {
    delete container;
    return nullptr;
  }
  container->autorelease();
  return container;
}
