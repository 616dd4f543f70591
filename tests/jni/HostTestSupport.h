#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/LogCapture.h"

namespace host_test {

// One void operation of the bridge and the host method it must reach.
struct VoidOperation {
    std::string_view hostMethod;
    void (*call)();
};

// The bridge's six void operations.
extern const std::vector<VoidOperation> kVoidOperations;

inline constexpr std::string_view kBeforeLine = " Befor ..... AdCall-jni Method Called on .....";
inline constexpr std::string_view kCalledLine = "AdCall-jni Method Called on .....";
inline constexpr std::string_view kNotAvailableLine =
    "Static Method Not Available in Java Class.. Plz Define ";
inline constexpr std::string_view kLoadedLine = " Full Page is Loaded ";

using testing_support::LogCapture;

// Creates this process's Java VM with -Xcheck:jni on classPath, from the JDK the build found;
// later calls keep the first VM.
bool attachCheckedJvm(const std::string& classPath);

// Read and steer the Java test host over JNI.
std::vector<std::string> takeHostRecord();
void setHostAnswer(bool interstitialAvailable);
void setHostThrowing(bool throwing);

}  // namespace host_test
