# The raster, the memory display, the process helpers and the PNG writer.
add_executable(platform_tests
  ${CMAKE_CURRENT_LIST_DIR}/lines_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/polygons_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/graphics_state_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/memory_display_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/page_cut_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/process_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/overlay_test.cpp
)
target_link_libraries(platform_tests PRIVATE solids_platform GTest::gtest_main)
solids_add_tests(platform_tests)

if(SOLIDS_WITH_PNG)
  add_executable(platform_png_tests ${CMAKE_CURRENT_LIST_DIR}/png_writer_test.cpp)
  target_link_libraries(platform_png_tests PRIVATE solids_png PNG::PNG GTest::gtest_main)
  solids_add_tests(platform_png_tests)
endif()
