# Test helpers: model tests need no window system; window tests run offscreen.
include(GoogleTest)
find_package(GTest REQUIRED)


# lum_model_test(NAME source...): a GoogleTest executable over lum_model.
function(lum_model_test name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE lum_model lum_test_support lum_codecs_linked GTest::gtest GTest::gmock
                                          GTest::gtest_main lum_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS model)
endfunction()

# lum_window_test(NAME source...): a GoogleTest executable that drives real windows.
function(lum_window_test name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE lum_windows lum_platform lum_model lum_test_support
                                          lum_codecs_linked lum_window_test_main Qt6::Test GTest::gtest
                                          GTest::gmock lum_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS window)
endfunction()
