# Test helpers: model tests need no window system; window tests run offscreen.
include(GoogleTest)
find_package(GTest REQUIRED)

set(LUM_TEST_ENV
    "QT_QPA_PLATFORM=offscreen"
    "LUM_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
    "LUM_FIXTURES_DIR=${LUM_FIXTURES_DIR}"
    "LUM_XLS_DUMP=${LUM_XLS_DUMP}"
    "LUM_BIN_DIR=${LUM_BIN_DIR}"
    "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")

# lum_model_test(NAME source...): a GoogleTest executable over lum_model.
function(lum_model_test name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE lum_model lum_test_support GTest::gtest GTest::gmock
                                          GTest::gtest_main lum_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS model ENVIRONMENT "${LUM_TEST_ENV}")
endfunction()

# lum_window_test(NAME source...): a GoogleTest executable that drives real windows.
function(lum_window_test name)
    add_executable(${name} ${ARGN})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
    target_link_libraries(${name} PRIVATE lum_windows lum_platform lum_model lum_test_support
                                          lum_window_test_main Qt6::Test GTest::gtest GTest::gmock
                                          lum_warnings)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS window ENVIRONMENT "${LUM_TEST_ENV}")
endfunction()
