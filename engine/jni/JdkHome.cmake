# Finds JDK 17 and sets JAVA_HOME for CMake's FindJNI, which finds no JDK here without it:
# when neither the variable nor the environment gives it, it is the folder two up from the
# real javac. PP_JDK_HOME is the JDK found, empty without one.
find_package(Java 17 COMPONENTS Development QUIET)
set(PP_JDK_HOME "")
if(JAVA_HOME)
    set(PP_JDK_HOME "${JAVA_HOME}")
elseif(DEFINED ENV{JAVA_HOME})
    set(PP_JDK_HOME "$ENV{JAVA_HOME}")
elseif(Java_JAVAC_EXECUTABLE)
    file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" pp_real_javac)
    cmake_path(GET pp_real_javac PARENT_PATH pp_jdk_bin)
    cmake_path(GET pp_jdk_bin PARENT_PATH PP_JDK_HOME)
    set(JAVA_HOME "${PP_JDK_HOME}")
endif()
