# One Qt Test executable per area, run headless with a fixed locale.
#   cadenzo_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
function(cadenzo_add_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
    target_compile_definitions(${name} PRIVATE
        TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
        BIN_DIR="${CMAKE_BINARY_DIR}/bin")
    cadenzo_warnings(${name})
    cadenzo_qt_strict(${name})
    add_test(NAME ${name} COMMAND ${name})
    # What a window keeps in the cache stays in the build tree, never in the home.
    set(env "QT_QPA_PLATFORM=offscreen" "LC_ALL=C.UTF-8" "LANG=C.UTF-8" "LANGUAGE="
        "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")
    if(CADENZO_SANITIZE)
        list(APPEND env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:halt_on_error=1"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    endif()
    if(CADENZO_TSAN)
        list(APPEND env "TSAN_OPTIONS=halt_on_error=1:second_deadlock_stack=1:die_after_fork=0:suppressions=${CMAKE_SOURCE_DIR}/tests/tsan.supp")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 600)
endfunction()
