/* The browser build's jni.h: the browser has no Java VM and its build has no JDK, so a file
   compiled for it that reaches jni.h is one that belongs to the desktop's engine_jni. */
#error "jni.h in the browser build: the host bridge's Java side there is engine_nojava"
