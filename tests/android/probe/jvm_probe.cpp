// What the JVM scenario looks at inside libvantorra.so: log lines, posted notifications, the
// sound backend's calls, the application object count, the running scene and the last frame; and
// the GL ES 2 context that a phone's GL view would make current on the GL thread, here an
// offscreen one. This library holds no game of its own: it is linked against libvantorra.so and
// reaches the engine and game singletons that live there (only the offscreen context comes from
// the engine's archive).
#include <jni.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "app/app_delegate.h"
#include "engine/director.h"
#include "engine/gles2.h"
#include "engine/log.h"
#include "engine/notification_center.h"
#include "engine/renderer.h"
#include "engine/sound_engine.h"

namespace {

std::vector<std::string> gLog;
// Never destroyed: the process ends with the context still current.
engine::OffscreenGlContext* gContext = nullptr;
std::vector<std::string> gNotifications;

jobjectArray toJava(JNIEnv* env, const std::vector<std::string>& lines) {
  jclass stringClass = env->FindClass("java/lang/String");
  jobjectArray array = env->NewObjectArray(static_cast<jsize>(lines.size()), stringClass, nullptr);
  env->DeleteLocalRef(stringClass);
  if (!array) return nullptr;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    jstring s = env->NewStringUTF(lines[i].c_str());  // our own ASCII lines
    env->SetObjectArrayElement(array, static_cast<jsize>(i), s);
    env->DeleteLocalRef(s);
  }
  return array;
}

jobjectArray take(JNIEnv* env, std::vector<std::string>& lines) {
  jobjectArray array = toJava(env, lines);
  lines.clear();
  return array;
}

}  // namespace

extern "C" {

// Keeps every log line (still writing it to stderr) and every posted notification's name.
JNIEXPORT void JNICALL Java_org_vantorra_jvmtest_NativeProbe_install(JNIEnv*, jclass) {
  engine::setLogSink([](const std::string& line) {
    gLog.push_back(line);
    std::fprintf(stderr, "%s\n", line.c_str());
  });
  engine::NotificationCenter::sharedNotificationCenter()->setPostHook(
      [](const std::string& name, engine::Ref*) { gNotifications.push_back(name); });
}

JNIEXPORT jobjectArray JNICALL Java_org_vantorra_jvmtest_NativeProbe_takeLog(JNIEnv* env, jclass) {
  return take(env, gLog);
}

JNIEXPORT jobjectArray JNICALL Java_org_vantorra_jvmtest_NativeProbe_takeNotifications(JNIEnv* env, jclass) {
  return take(env, gNotifications);
}

// The calls that reached the silent sound backend since the last take, as "op" or "op file".
JNIEXPORT jobjectArray JNICALL Java_org_vantorra_jvmtest_NativeProbe_takeSoundCalls(JNIEnv* env, jclass) {
  auto* backend =
      dynamic_cast<engine::NullSoundBackend*>(&engine::SoundEngine::sharedSoundEngine()->backend());
  std::vector<std::string> calls;
  if (backend) {
    for (const engine::SoundCall& c : backend->calls())
      calls.push_back(c.file.empty() ? c.op : c.op + " " + c.file);
    backend->clear();
  }
  return toJava(env, calls);
}

JNIEXPORT jboolean JNICALL Java_org_vantorra_jvmtest_NativeProbe_musicPlaying(JNIEnv*, jclass) {
  return engine::SoundEngine::sharedSoundEngine()->isBackgroundMusicPlaying() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jint JNICALL Java_org_vantorra_jvmtest_NativeProbe_applicationObjects(JNIEnv*, jclass) {
  return AppDelegate::instancesMade();
}

// The running scene's address (0 for none): the same number means the same scene object.
JNIEXPORT jlong JNICALL Java_org_vantorra_jvmtest_NativeProbe_runningScene(JNIEnv*, jclass) {
  return static_cast<jlong>(
      reinterpret_cast<std::uintptr_t>(engine::Director::sharedDirector()->getRunningScene()));
}

JNIEXPORT jlong JNICALL Java_org_vantorra_jvmtest_NativeProbe_drawnFrames(JNIEnv*, jclass) {
  return static_cast<jlong>(engine::Director::sharedDirector()->getDrawnFrames());
}

// The last frame drawn, as width, height and straight-alpha RGBA rows from the top; null when
// the renderer keeps no picture.
JNIEXPORT jbyteArray JNICALL Java_org_vantorra_jvmtest_NativeProbe_lastFrame(JNIEnv* env, jclass) {
  engine::Renderer* renderer = engine::Director::sharedDirector()->getRenderer();
  std::optional<engine::DecodedImage> image = renderer ? renderer->readPixels() : std::nullopt;
  if (!image || image->rgba.empty()) return nullptr;
  std::vector<jbyte> bytes(8);
  for (int i = 0; i < 4; ++i) {
    bytes[i] = static_cast<jbyte>(image->width >> (24 - 8 * i));
    bytes[4 + i] = static_cast<jbyte>(image->height >> (24 - 8 * i));
  }
  bytes.insert(bytes.end(), image->rgba.begin(), image->rgba.end());
  jbyteArray array = env->NewByteArray(static_cast<jsize>(bytes.size()));
  if (array) env->SetByteArrayRegion(array, 0, static_cast<jsize>(bytes.size()), bytes.data());
  return array;
}

// Makes an offscreen GL ES 2 context of width × height current on this thread, as the phone's GL
// view does before its renderer starts. False (and a log line) when EGL cannot make one.
JNIEXPORT jboolean JNICALL Java_org_vantorra_jvmtest_NativeProbe_makeGlContext(JNIEnv*, jclass, jint width,
                                                                               jint height) {
  std::string error;
  gContext = engine::OffscreenGlContext::create(width, height, error).release();
  if (!gContext) engine::log("probe: no offscreen GL context: %s", error.c_str());
  return gContext ? JNI_TRUE : JNI_FALSE;
}

// Destroys the context and makes a new one current: the GL context lost while the app was away.
JNIEXPORT jboolean JNICALL Java_org_vantorra_jvmtest_NativeProbe_loseGlContext(JNIEnv*, jclass) {
  std::string error;
  if (gContext && gContext->recreate(error)) return JNI_TRUE;
  engine::log("probe: the GL context could not be made again: %s", error.c_str());
  return JNI_FALSE;
}

// How many textures the GL ES 2 backend uploaded again at the last renderer restart; -1 when the
// director draws with another renderer.
JNIEXPORT jint JNICALL Java_org_vantorra_jvmtest_NativeProbe_reuploadedTextures(JNIEnv*, jclass) {
  auto* gles = dynamic_cast<engine::Gles2Renderer*>(engine::Director::sharedDirector()->getRenderer());
  return gles ? gles->reuploadedTextureCount() : -1;
}

}  // extern "C"
