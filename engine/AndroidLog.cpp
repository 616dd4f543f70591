/*
 * Formats an Android-style log call into a fixed buffer and hands it to the engine's log on
 * platforms other than Android.
 */
#include "engine/AndroidLog.h"

#ifndef __ANDROID__
#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/Log.h"

extern "C" int __android_log_print(int priority, const char* tag, const char* format, ...) {
    static constexpr char kPriorityLetters[] = "??VDIWEF";
    const char letter = priority >= 0 && priority < 8 ? kPriorityLetters[priority] : '?';
    char text[1024];
    va_list args;
    va_start(args, format);
    // Longer text is cut to 1023 characters plus the terminator.
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    engine::log("android: %c/%s: %s", letter, tag ? tag : "", text);
    return 1;
}
#endif
