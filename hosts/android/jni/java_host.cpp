/*
 * Forwards each host operation to a static Java method through the JNI bridge, whose success flag
 * becomes the result.
 */
#include "java_host.h"

#include "jni_bridge.h"

namespace {

// A void method of the host's main activity with no arguments.
bool callHostVoid(const char* name) {
  // The name serves both as the method looked up and as the purpose in the log line when the
  // thread has no environment.
  return jni::callStaticVoid(jni::envOfThisThread(name), {kHostActivityClass, name, "()V"});
}

}  // namespace

bool JavaHost::openURL(const std::string& url) {
  // Uses the stored environment, so this must run on the GL thread.
  return jni::callStaticVoid(mEnv, {kEngineActivityClass, "openURL", "(Ljava/lang/String;)V"}, url);
}

bool JavaHost::showAdmob() { return callHostVoid("showAdmob"); }

bool JavaHost::hideAdmob() { return callHostVoid("hideAdmob"); }

bool JavaHost::showInterlevel() { return callHostVoid("showInterlevel"); }

bool JavaHost::showMoreGames() { return callHostVoid("showMoreGames"); }

bool JavaHost::exitApp() { return callHostVoid("exitApp"); }

bool JavaHost::setInt(const std::string& key, int value) {
  return jni::callStaticVoid(jni::envOfThisThread("setInt"),
                             {kHostActivityClass, "setInt", "(Ljava/lang/String;I)V"}, key, value);
}

// The fallback is handed to Java to apply; a failed call returns no value, not the fallback.
std::optional<int> JavaHost::getInt(const std::string& key, int fallback) {
  return jni::callStaticInt(jni::envOfThisThread("getInt"),
                            {kHostActivityClass, "getInt", "(Ljava/lang/String;I)I"}, key, fallback);
}
