# The raster, the memory display and the process helpers.
add_executable(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/lines_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygons_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/fill_only_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_cut_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_test.cpp
)
target_link_libraries(platform_tests PRIVATE solids_platform GTest::gtest_main)
solids_add_tests(platform_tests)
