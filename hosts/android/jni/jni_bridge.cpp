#include "jni_bridge.h"

#include <cstdint>
#include <vector>

#include "engine/log.h"
#include "engine/text_layout.h"

JNIEnv* mEnv = nullptr;

namespace jni {
namespace {

JavaVM* gVm = nullptr;

// Deletes a local reference at the end of its scope. Host calls run inside one native frame (a
// whole game frame, in which the level end makes hundreds of store reads), and the table of local
// references of a frame is small on a phone.
class LocalRef {
 public:
  LocalRef(JNIEnv* env, jobject ref) : env_(env), ref_(ref) {}
  ~LocalRef() {
    if (ref_) env_->DeleteLocalRef(ref_);
  }
  LocalRef(const LocalRef&) = delete;
  LocalRef& operator=(const LocalRef&) = delete;
  jobject get() const { return ref_; }
  explicit operator bool() const { return ref_ != nullptr; }

 private:
  JNIEnv* env_;
  jobject ref_;
};

// Every JNI call made while an exception is pending is undefined, so none is left behind.
bool clearException(JNIEnv* env) {
  if (!env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

// Looks `m` up and hands the class and method to `invoke`; a Java exception thrown by the call
// is printed (stderr, or logcat on a phone) and cleared.
template <typename Invoke>
bool withStaticMethod(JNIEnv* env, const StaticMethod& m, Invoke invoke) {
  if (!env) {
    engine::log("java call %s: no Java environment; ignored", m.name);
    return false;
  }
  LocalRef cls(env, env->FindClass(m.className));
  if (!cls) {
    clearException(env);
    engine::log("java call %s: class %s not found; ignored", m.name, m.className);
    return false;
  }
  jmethodID id = env->GetStaticMethodID(static_cast<jclass>(cls.get()), m.name, m.signature);
  if (!id) {
    clearException(env);
    engine::log("java call %s: %s has no static method %s%s; ignored", m.name, m.className, m.name,
                m.signature);
    return false;
  }
  if (!invoke(static_cast<jclass>(cls.get()), id)) return false;
  if (env->ExceptionCheck()) {
    env->ExceptionDescribe();  // prints and clears
    clearException(env);
    engine::log("java call %s: %s.%s threw; ignored", m.name, m.className, m.name);
    return false;
  }
  return true;
}

// withStaticMethod for a call whose first argument is a string made from `text`.
template <typename Invoke>
bool withStringArgument(JNIEnv* env, const StaticMethod& m, const std::string& text, Invoke invoke) {
  return withStaticMethod(env, m, [&](jclass cls, jmethodID id) {
    LocalRef string(env, newJavaString(env, text));
    if (!string) {
      engine::log("java call %s: the VM could not make a string; ignored", m.name);
      return false;
    }
    invoke(cls, id, static_cast<jstring>(string.get()));
    return true;
  });
}

}  // namespace

void setJavaVM(JavaVM* vm) { gVm = vm; }

JavaVM* javaVM() { return gVm; }

JNIEnv* envOfThisThread(const char* purpose) {
  if (!gVm) {
    engine::log("java call %s: the library was not loaded by a Java VM; ignored", purpose);
    return nullptr;
  }
  void* env = nullptr;
  if (gVm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK || !env) {
    engine::log("java call %s: this thread is not attached to the Java VM; ignored", purpose);
    return nullptr;
  }
  return static_cast<JNIEnv*>(env);
}

jstring newJavaString(JNIEnv* env, const std::string& utf8) {
  // NewStringUTF wants modified UTF-8 and aborts a checked VM on anything else; UTF-16 is exact.
  std::vector<jchar> units;
  units.reserve(utf8.size());
  for (std::uint32_t cp : engine::decodeUtf8(utf8)) {
    if (cp >= 0x10000) {
      cp -= 0x10000;
      units.push_back(static_cast<jchar>(0xD800 + (cp >> 10)));
      units.push_back(static_cast<jchar>(0xDC00 + (cp & 0x3FF)));
    } else {
      units.push_back(static_cast<jchar>(cp));
    }
  }
  jstring s = env->NewString(units.data(), static_cast<jsize>(units.size()));
  if (!s) clearException(env);
  return s;
}

bool callStaticVoid(JNIEnv* env, const StaticMethod& m) {
  return withStaticMethod(env, m, [&](jclass cls, jmethodID id) {
    env->CallStaticVoidMethod(cls, id);
    return true;
  });
}

bool callStaticVoid(JNIEnv* env, const StaticMethod& m, const std::string& text) {
  return withStringArgument(
      env, m, text, [&](jclass cls, jmethodID id, jstring s) { env->CallStaticVoidMethod(cls, id, s); });
}

bool callStaticVoid(JNIEnv* env, const StaticMethod& m, const std::string& text, int value) {
  return withStringArgument(env, m, text, [&](jclass cls, jmethodID id, jstring s) {
    env->CallStaticVoidMethod(cls, id, s, static_cast<jint>(value));
  });
}

std::optional<int> callStaticInt(JNIEnv* env, const StaticMethod& m, const std::string& text, int value) {
  jint result = 0;
  bool ok = withStringArgument(env, m, text, [&](jclass cls, jmethodID id, jstring s) {
    result = env->CallStaticIntMethod(cls, id, s, static_cast<jint>(value));
  });
  if (!ok) return std::nullopt;
  return static_cast<int>(result);
}

}  // namespace jni
