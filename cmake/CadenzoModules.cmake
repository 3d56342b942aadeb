# A module of cadenzo's own (ProgramModule loads it): a library the program
# loads only when it first needs it, so the large library it links stays out
# of every start. Beside the program in the build tree and beside the tests,
# under the library folder when installed.
#   cadenzo_add_module(NAME SOURCES a.cpp a.h LIBS lib1 lib2)

# A folder of their own below the program's: a module in lib/ or straight
# below it would have the package run ldconfig, which Debian no longer allows.
set(CADENZO_MODULE_DIR ${CMAKE_INSTALL_LIBDIR}/cadenzo/modules)
set(CADENZO_FULL_MODULE_DIR ${CMAKE_INSTALL_FULL_LIBDIR}/cadenzo/modules)

function(cadenzo_add_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_library(${name} MODULE ${ARG_SOURCES})
    # The C library named even where the module calls none of it, as every
    # library of a package has to.
    target_link_options(${name} PRIVATE "LINKER:--push-state,--no-as-needed,-lc,--pop-state")
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    set_target_properties(${name} PROPERTIES PREFIX "" AUTOMOC OFF
        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/..)
    cadenzo_warnings(${name})
    cadenzo_qt_strict(${name})
    add_custom_command(TARGET ${name} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/tests
        COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_FILE:${name}>
                ${CMAKE_BINARY_DIR}/tests/)
    install(TARGETS ${name} LIBRARY DESTINATION ${CADENZO_MODULE_DIR})
endfunction()
