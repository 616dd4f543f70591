#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace engine::jni {

// Where libjvm.so is: under javaHome if given, else in the JDK that javac or java on
// searchPath (a PATH-style list) really lives in, else at Debian's default JDK paths.
std::optional<std::filesystem::path> findLibJvm(std::string_view javaHome,
                                                std::string_view searchPath);

}  // namespace engine::jni
