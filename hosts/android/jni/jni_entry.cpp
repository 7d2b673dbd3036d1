// The library's JNI entry points: library load, and the natives of the engine's renderer class
// (org.vantorra.engine.EngineRenderer), which its Java side calls on the GL thread: the renderer
// start, each frame, touches, the back key, and the app going to the background and back.
#include <jni.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/touch_dispatcher.h"
#include "java_host.h"
#include "jni_bridge.h"
#include "render_context.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

static_assert(kJniVersion == JNI_VERSION_1_4, "library load answers JNI 1.4");

namespace {

JavaHost gHost;
// Made at the first renderer start and kept for the rest of the process: it is never destroyed,
// since no GL context is current any more when a process ends.
RenderContext* gContext = nullptr;

// Frames, touches and keys before the first renderer start have no game to go to.
bool started() { return gContext != nullptr; }

void touch(engine::TouchPhase phase, jint id, jfloat x, jfloat y) {
  if (!started()) return;
  engine::Director::sharedDirector()->getTouchDispatcher()->handleTouch(phase, id, x, y);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  jni::setJavaVM(vm);
#ifdef __ANDROID__
  engine::setLogSink(
      [](const std::string& line) { __android_log_write(ANDROID_LOG_INFO, "vantorra", line.c_str()); });
#endif
  setHost(&gHost);
  return appLibraryLoaded();
}

// The GL surface was created: the first time in this process, or again after the GL context was
// lost (the app came back from the background, the device rotated).
JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeInit(JNIEnv* env, jobject /*renderer*/,
                                                                          jint width, jint height) {
  mEnv = env;
  if (!gContext) {
    std::string error;
    gContext = RenderContext::create(width, height, error).release();
    if (!gContext) {
      engine::log(
          "renderer start: no GL ES 2 renderer for a %dx%d surface (%s); the game starts at the next one",
          static_cast<int>(width), static_cast<int>(height), error.c_str());
      return;
    }
    engine::Director::sharedDirector()->setRenderer(&gContext->renderer());
  } else {
    gContext->contextRecreated();
  }
  appRendererInit(width, height);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeRender(JNIEnv*, jobject,
                                                                            jfloat seconds) {
  engine::Director* director = engine::Director::sharedDirector();
  if (!started() || !director->isAnimating()) return;
  // A stall (a debugger, a long collection) must not jump the game forward.
  float dt = std::isfinite(seconds) && seconds > 0 ? std::min(static_cast<float>(seconds), 0.25f) : 0.0f;
  director->step(dt);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                  jfloat x, jfloat y) {
  touch(engine::TouchPhase::Began, id, x, y);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeTouchesMove(JNIEnv*, jobject, jint id,
                                                                                 jfloat x, jfloat y) {
  touch(engine::TouchPhase::Moved, id, x, y);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                                jfloat x, jfloat y) {
  touch(engine::TouchPhase::Ended, id, x, y);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeTouchesCancel(JNIEnv*, jobject, jint id,
                                                                                   jfloat x, jfloat y) {
  touch(engine::TouchPhase::Cancelled, id, x, y);
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeBackPressed(JNIEnv*, jobject) {
  if (started()) engine::Director::sharedDirector()->getTouchDispatcher()->dispatchBackKey();
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeOnPause(JNIEnv*, jobject) {
  appDidEnterBackground();
}

JNIEXPORT void JNICALL Java_org_vantorra_engine_EngineRenderer_nativeOnResume(JNIEnv*, jobject) {
  appWillEnterForeground();
}

}  // extern "C"
