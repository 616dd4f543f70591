// Where the desktop finds libjvm.so: $JAVA_HOME, then the JDK of javac or java on PATH.
#include "engine/jni/LibJvmLocation.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

// Builds throwaway JDK folders and PATH folders, so the search order can be checked without
// depending on the JDKs installed on the machine.
class LibJvmLocationTest : public ::testing::Test {
  protected:
    // A JDK folder with the given programs in bin/ and, if asked, lib/server/libjvm.so.
    fs::path makeJdk(const std::string& name, std::initializer_list<const char*> programs,
                     bool withLibJvm) {
        const fs::path jdk = folder_.path() / name;
        fs::create_directories(jdk / "bin");
        for (const char* program : programs) {
            // The programs are plain files without execute permission; the search has to find them
            // by name and is not expected to run them.
            std::ofstream(jdk / "bin" / program) << "#!/bin/sh\n";
        }
        if (withLibJvm) {
            fs::create_directories(jdk / "lib" / "server");
            std::ofstream(jdk / "lib" / "server" / "libjvm.so") << "not a library\n";
        }
        return jdk;
    }

    // A PATH folder whose program is a symbolic link into a JDK, as /usr/bin/javac is.
    fs::path linkOnPath(const std::string& folder, const fs::path& jdk, const char* program) {
        const fs::path bin = folder_.path() / folder;
        fs::create_directories(bin);
        fs::create_symlink(jdk / "bin" / program, bin / program);
        return bin;
    }

    // The expected path is canonical because the search follows the link on PATH to the real JDK.
    // A library found through JAVA_HOME is expected under the path as given.
    static fs::path libJvmOf(const fs::path& jdk) {
        return fs::canonical(jdk) / "lib" / "server" / "libjvm.so";
    }

    testing_support::ScratchFolder folder_{"lib-jvm-location"};
};

TEST_F(LibJvmLocationTest, JavaHomeComesFirstThenJavacThenJava) {
    const fs::path home = makeJdk("home", {}, true);
    const fs::path homeWithoutLib = makeJdk("home-without-lib", {}, false);
    const fs::path javacJdk = makeJdk("javac-jdk", {"javac"}, true);
    const fs::path javaJdk = makeJdk("java-jdk", {"java"}, true);
    const fs::path libless = makeJdk("libless", {"javac"}, false);
    const std::string javacPath = linkOnPath("javac-bin", javacJdk, "javac").string();
    const std::string javaPath = linkOnPath("java-bin", javaJdk, "java").string();
    const std::string liblessPath = linkOnPath("libless-bin", libless, "javac").string();

    struct Case {
        std::string javaHome;
        std::string searchPath;
        fs::path expected;
    };
    // In the second case JAVA_HOME lacks the library and java's folder comes first on PATH, yet
    // the JDK of javac wins. The third case steps over a folder that does not exist and the empty
    // entry between the two colons. In the fourth, javac leads to a JDK without the library, so
    // the search goes on to java.
    const Case cases[] = {
        {home.string(), javacPath, home / "lib" / "server" / "libjvm.so"},
        {homeWithoutLib.string(), javaPath + ":" + javacPath, libJvmOf(javacJdk)},
        {"", "/no/such/folder::" + javaPath, libJvmOf(javaJdk)},
        {"", liblessPath + ":" + javaPath, libJvmOf(javaJdk)},
    };
    for (const Case& testCase : cases) {
        EXPECT_EQ(engine::jni::findLibJvm(testCase.javaHome, testCase.searchPath),
                  testCase.expected)
            << testCase.javaHome << " | " << testCase.searchPath;
    }
}

TEST_F(LibJvmLocationTest, WithoutHintsOnlyTheSystemJdksAreConsidered) {
    // The outcome depends on the machine: finding nothing passes, and a result has to lie below
    // /usr/lib/jvm/. Calling rfind with position 0 compares only the start of the string, so it
    // returns 0 exactly when the prefix matches.
    const auto found = engine::jni::findLibJvm("", "");
    if (found) {
        EXPECT_EQ(found->string().rfind("/usr/lib/jvm/", 0), 0u) << *found;
    }
}

}  // namespace
