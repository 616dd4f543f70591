#pragma once

// Android's logging call. On Android it is the system's; elsewhere the engine routes it to its
// own log as "android: <priority>/<tag>: <text>".
#ifdef __ANDROID__
#include <android/log.h>
#else
extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
#endif
