#pragma once
// The shape of every node factory: build, initialise, autorelease; a failed init deletes the object.
namespace engine {

template <class T, class Init>
T* autoreleasedIf(T* obj, Init&& init) {
  if (!init(obj)) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace engine
