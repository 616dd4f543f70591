/*
 * Collects candidate JDK folders in order of preference and returns the first libjvm.so that
 * exists under one of them. A candidate without the file is passed over, so a stale JAVA_HOME does
 * not end the search. File checks use the error_code forms, so a missing or unreadable path counts
 * as absent instead of throwing.
 */
#include "engine/jni/LibJvmLocation.h"

#include <algorithm>
#include <array>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::jni {
namespace {

namespace fs = std::filesystem;

const fs::path kLibJvmInJdk = fs::path("lib") / "server" / "libjvm.so";

constexpr std::array<std::string_view, 2> kDebianDefaultJdks = {
    "/usr/lib/jvm/default-java",
    "/usr/lib/jvm/java-17-openjdk-amd64",
};

bool isFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

// The JDK a program on searchPath belongs to: its real path is JDK/bin/program.
std::optional<fs::path> jdkOfProgram(std::string_view program, std::string_view searchPath) {
    while (!searchPath.empty()) {
        const size_t end = std::min(searchPath.find(':'), searchPath.size());
        const std::string_view folder = searchPath.substr(0, end);
        // For "/a:/b" the first pass drops three characters and leaves "/b". There no ':' is left,
        // so end + 1 would be 3 for a view of 2; the min empties it and ends the loop.
        searchPath.remove_prefix(std::min(end + 1, searchPath.size()));
        if (folder.empty()) {
            continue;
        }
        const fs::path candidate = fs::path(folder) / program;
        if (!isFile(candidate)) {
            continue;
        }
        std::error_code error;
        // Links are resolved first: if /usr/bin/java points to /opt/jdk/bin/java, only the target
        // leads two parents up to /opt/jdk.
        const fs::path real = fs::canonical(candidate, error);
        if (!error) {
            return real.parent_path().parent_path();
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<fs::path> findLibJvm(std::string_view javaHome, std::string_view searchPath) {
    std::vector<fs::path> jdks;
    if (!javaHome.empty()) {
        jdks.emplace_back(javaHome);
    }
    for (const std::string_view program : {"javac", "java"}) {
        if (auto jdk = jdkOfProgram(program, searchPath)) {
            jdks.push_back(std::move(*jdk));
        }
    }
    jdks.insert(jdks.end(), kDebianDefaultJdks.begin(), kDebianDefaultJdks.end());
    for (const fs::path& jdk : jdks) {
        if (isFile(jdk / kLibJvmInJdk)) {
            return jdk / kLibJvmInJdk;
        }
    }
    return std::nullopt;
}

}  // namespace engine::jni
