#pragma once
/// @file
/// The library's hold on the Java side: the VM kept from library load, the GL thread's
/// environment stored at each renderer start (`mEnv`), and calls of static Java methods that are
/// looked up by class, name and signature on every call. A class or method that cannot be found,
/// or a Java method that throws, leaves a log line and a cleared exception, never a pending one.

#include <jni.h>

#include <optional>
#include <string>

/// The JNI environment of the GL thread, stored by every renderer initialisation. Valid only on
/// that thread, on which all game code runs; null before the first renderer start.
extern JNIEnv* mEnv;

namespace jni {

/// Keeps the Java VM for the rest of the process (library load).
void setJavaVM(JavaVM* vm);

/// The kept VM, or null before library load.
JavaVM* javaVM();

/// The calling thread's environment through the kept VM; null (and a log line naming `purpose`)
/// when there is no VM or the thread is not attached to it. Threads are never attached here: a
/// thread attached by us would have to detach itself before it ends.
JNIEnv* envOfThisThread(const char* purpose);

/// A static Java method: class in slashed form ("org/vantorra/game/MainActivity"), method name
/// and JNI signature ("(Ljava/lang/String;I)V").
struct StaticMethod {
  const char* className;
  const char* name;
  const char* signature;
};

/// A Java string made from UTF-8 text (bytes that are not UTF-8 become U+FFFD), or null with
/// the exception cleared when the VM cannot make one. The caller deletes the local reference.
jstring newJavaString(JNIEnv* env, const std::string& utf8);

/// Calls the static void method `m` with no arguments. False, after a log line, when `env` is
/// null, the class or method is missing or the method threw.
bool callStaticVoid(JNIEnv* env, const StaticMethod& m);

/// Calls the static void method `m` with one string argument.
bool callStaticVoid(JNIEnv* env, const StaticMethod& m, const std::string& text);

/// Calls the static void method `m` with a string and an int.
bool callStaticVoid(JNIEnv* env, const StaticMethod& m, const std::string& text, int value);

/// Calls the static int method `m` with a string and an int; no value (after a log line) when
/// the call could not be made or threw.
std::optional<int> callStaticInt(JNIEnv* env, const StaticMethod& m, const std::string& text, int value);

}  // namespace jni
