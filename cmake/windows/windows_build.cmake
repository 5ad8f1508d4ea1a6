# Settings of the Windows build (MinGW): the C library's POSIX time functions, 64-bit file
# sizes, and a manifest in every program that makes UTF-8 the code page of the narrow system
# calls (fopen, getenv, CreateFileA), as paths are UTF-8 inside the program.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE _WIN32_WINNT=0x0A00
                        _POSIX_THREAD_SAFE_FUNCTIONS _FILE_OFFSET_BITS=64 _USE_MATH_DEFINES)

set(VEXTRONA_MANIFEST_OBJECT ${CMAKE_BINARY_DIR}/utf8_manifest.o)
file(WRITE ${CMAKE_BINARY_DIR}/utf8_manifest.rc
     "1 24 \"${CMAKE_CURRENT_LIST_DIR}/utf8.manifest\"\n")
execute_process(COMMAND ${CMAKE_RC_COMPILER} ${CMAKE_BINARY_DIR}/utf8_manifest.rc -O coff
                        -o ${VEXTRONA_MANIFEST_OBJECT} COMMAND_ERROR_IS_FATAL ANY)
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${VEXTRONA_MANIFEST_OBJECT}")
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
