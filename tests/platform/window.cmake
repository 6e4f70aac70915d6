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
