# The keyboard buffer (no SDL: the browser build shares it), the SDL window's
# keys and its destination rectangle, and the window under Xvfb.
add_executable(platform_key_buffer_tests key_buffer_test.cpp)
target_link_libraries(platform_key_buffer_tests PRIVATE solids_platform GTest::gtest_main)
solids_add_tests(platform_key_buffer_tests)

if(SOLIDS_WITH_SDL)
  # Key mapping through real SDL events on the dummy video driver, and the
  # placement of the page in the window.
  add_executable(platform_window_tests sdl_keys_test.cpp destination_rect_test.cpp)
  target_link_libraries(platform_window_tests PRIVATE solids_sdl GTest::gtest_main)
  solids_add_tests(platform_window_tests)
endif()

# The programs in a real window under an Xvfb of each test's own: python3-xlib
# is Debian's package, so the system's python3 comes first.
find_program(SOLIDS_WINDOW_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH)
find_program(SOLIDS_WINDOW_PYTHON python3)
set(window_test ${PROJECT_SOURCE_DIR}/tests/window/window_test.py)

function(solids_window_test name case program)
  add_test(NAME window.${name} COMMAND ${SOLIDS_WINDOW_PYTHON} ${window_test} ${case}
                                       --program $<TARGET_FILE:${program}> ${ARGN})
  set_tests_properties(window.${name} PROPERTIES TIMEOUT 120)
endfunction()

if(SOLIDS_WITH_SDL AND TARGET solids-platform-demo)
  foreach(case demo-draws demo-draws-software demo-keys demo-resize close-request sigterm sigint)
    solids_window_test(${case} ${case} solids-platform-demo)
  endforeach()
endif()
if(SOLIDS_WITH_SDL AND TARGET solids)
  solids_window_test(solids-no-display no-display solids)
  solids_window_test(solids-close-request close-request solids)
  solids_window_test(solids-sigterm sigterm solids)
  solids_window_test(solids-both-displays both-displays solids)
  foreach(case model-grows model-close model-sigint)
    solids_window_test(solids-${case} ${case} solids)
  endforeach()
  if(TARGET solids-snapshot)
    solids_window_test(solids-matches-snapshot solids-snapshot solids
                       --snapshot $<TARGET_FILE:solids-snapshot>)
    solids_window_test(solids-models-match-snapshot models-snapshot solids
                       --snapshot $<TARGET_FILE:solids-snapshot>)
    solids_window_test(solids-pointer-matches-snapshot pointer-snapshot solids
                       --snapshot $<TARGET_FILE:solids-snapshot>)
    solids_window_test(solids-watch-matches-snapshot watch-snapshot solids
                       --snapshot $<TARGET_FILE:solids-snapshot>)
  endif()
endif()
