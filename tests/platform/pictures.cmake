# Pages written as pictures and read back: SVG rasterised by rsvg-convert,
# animated GIF read with giflib.
if(SOLIDS_WITH_PNG)
  add_executable(platform_picture_tests ${CMAKE_CURRENT_LIST_DIR}/svg_picture_test.cpp
                                        ${CMAKE_CURRENT_LIST_DIR}/gif_writer_test.cpp)
  target_link_libraries(platform_picture_tests PRIVATE solids_svg solids_gif solids_test_pictures
                                                       GTest::gtest_main)
  solids_add_tests(platform_picture_tests)
endif()
