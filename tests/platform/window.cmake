# The keyboard buffer (no SDL: the browser build shares it), the SDL window's
# keys and its destination rectangle, and the window under Xvfb.
add_executable(platform_key_buffer_tests key_buffer_test.cpp)
target_link_libraries(platform_key_buffer_tests PRIVATE solids_platform GTest::gtest_main)
solids_add_tests(platform_key_buffer_tests)
