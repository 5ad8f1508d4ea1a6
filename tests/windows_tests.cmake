# The engine's tests in the Windows build, run under Wine by scripts/windows test (not by
# CTest: the build machine cannot run them). The few POSIX calls that set up cases come from
# a shim; the tests below set up their cases with what Windows has not (named pipes,
# descriptor flags, fork with resource limits, posix_spawn) and stay Linux-only. Single cases
# of the other tests that need such things are skipped by name in scripts/windows.
target_include_directories(vextrona_test_support PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/support/windows)
target_compile_options(vextrona_test_support PUBLIC
  -include ${CMAKE_CURRENT_SOURCE_DIR}/support/windows/posix_shim.h)
set(linux_only_tests
  base/file_system_test.cpp          # named pipes, descriptor flags
  base/home_lock_test.cpp            # poll on a child's pipe
  page/browser_preview_test.cpp      # waitpid on a browser stand-in
  page/open_command_test.cpp         # named pipes
  picture/picture_file_test.cpp      # setrlimit
  picture/thumbnail_test.cpp         # named pipes
  reliability/hostile_input_test.cpp # setrlimit
  reliability/kill_safety_test.cpp   # posix_spawn and kill
)
get_target_property(core_test_sources vextrona_core_tests SOURCES)
foreach(test IN LISTS linux_only_tests)
  list(REMOVE_ITEM core_test_sources ${CMAKE_CURRENT_SOURCE_DIR}/${test})
endforeach()
set_property(TARGET vextrona_core_tests PROPERTY SOURCES ${core_test_sources})

# The Windows layer's own cases.
target_sources(vextrona_core_tests PRIVATE base/windows_files_test.cpp)
# The watched folder, which on Linux is tested beside the libgphoto2 driver.
target_sources(vextrona_core_tests PRIVATE camera/watched_folder_camera_test.cpp)
