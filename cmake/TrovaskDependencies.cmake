# The libraries the engine and the game link, shared by the main build and the
# separate fuzzing build.
find_package(Threads REQUIRED)
find_package(PkgConfig REQUIRED)
# jni.h of the JDK that scripts/install-deps brings, when JAVA_HOME names none.
if(NOT JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(GLOB TROVASK_JDKS /usr/lib/jvm/java-17-openjdk-*)
  list(FILTER TROVASK_JDKS EXCLUDE REGEX "[.]")
  if(TROVASK_JDKS)
    list(GET TROVASK_JDKS 0 JAVA_HOME)
  endif()
endif()
find_package(JNI REQUIRED)
find_package(CURL REQUIRED)
find_package(ZLIB REQUIRED)
pkg_check_modules(JSONCPP REQUIRED IMPORTED_TARGET jsoncpp)
pkg_check_modules(MINIZIP REQUIRED IMPORTED_TARGET minizip)
pkg_check_modules(TINYXML2 REQUIRED IMPORTED_TARGET tinyxml2)
find_library(MBEDTLS_LIB mbedtls REQUIRED)
find_library(MBEDX509_LIB mbedx509 REQUIRED)
find_library(MBEDCRYPTO_LIB mbedcrypto REQUIRED)
# The websocket client: Boost.Beast (headers only) over OpenSSL.
find_package(Boost 1.74 REQUIRED)
find_package(OpenSSL REQUIRED)
