# Helpers that keep each folder's CMakeLists.txt to a few lines.

set(PVX_SOURCE_ROOT "${CMAKE_CURRENT_LIST_DIR}/..")

# pvx_summary(<text>...)
# A line of the configure summary (which data the build uses and the like): a STATUS message in the
# "parlavox" message context, which scripts/run shows while it keeps the rest of configure quiet.
function(pvx_summary)
    list(APPEND CMAKE_MESSAGE_CONTEXT parlavox)
    message(STATUS ${ARGN})
endfunction()

# Flags for our own targets only; third-party headers come in as system includes.
function(pvx_apply_flags target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
    if(PVX_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(PVX_SANITIZE)
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                                 -fno-sanitize-recover=undefined)
        target_link_options(${target} PRIVATE -fsanitize=address,undefined)
    endif()
    target_compile_definitions(${target} PRIVATE QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
    pvx_use_precompiled_headers(${target})
    # Our sources include their own moc output, so AUTOMOC's collecting file is nearly always empty:
    # loading a precompiled header for it would cost more than it saves.
    set_source_files_properties("${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/mocs_compilation.cpp"
                                PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()

# The precompiled header a target reuses (see Precompiled.cmake): widget targets the one with the
# common widget headers, every other target the one without.
function(pvx_use_precompiled_headers target)
    # The modules are a file or two each, and one of them uses no Qt at all: they go without.
    if(NOT PVX_PRECOMPILED_HEADERS OR NOT TARGET pvx_pch_core OR target MATCHES "^pvx_(pch|module)_")
        return()
    endif()
    if(target MATCHES "^pvx_tests_")
        target_precompile_headers(${target} REUSE_FROM pvx_pch_tests)
    elseif(target MATCHES "_ui$" OR target MATCHES "^(parlavox|pvx_screen_catalogue|pvx_screenshots)$")
        target_precompile_headers(${target} REUSE_FROM pvx_pch_widgets)
    else()
        target_precompile_headers(${target} REUSE_FROM pvx_pch_core)
    endif()
    target_compile_options(${target} PRIVATE -Wno-error=invalid-pch)
endfunction()

# pvx_add_library(<name> SOURCES ... [LIBS ...] [PRIVATE_LIBS ...])
# Makes the static library pvx_<name>; <name> is the folder under src/ with "/" written as "_".
# LIBS are what the library's public headers include: they reach every consumer. PRIVATE_LIBS are
# used by its sources only; a consumer that uses one of them itself names it on its own link line.
function(pvx_add_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;PRIVATE_LIBS" ${ARGN})
    set(target pvx_${name})
    add_library(${target} STATIC ${ARG_SOURCES})
    target_include_directories(${target} PUBLIC "${PVX_SOURCE_ROOT}/src")
    target_link_libraries(${target} PUBLIC ${ARG_LIBS} PRIVATE ${ARG_PRIVATE_LIBS})
    set_target_properties(${target} PROPERTIES AUTOMOC ON POSITION_INDEPENDENT_CODE ON)
    pvx_apply_flags(${target})
    pvx_use_unity_build(${target})
endfunction()

# pvx_library_soname(<var> <library file>)
# The name the dynamic loader knows a library by ("libsane.so.1"), read from the file the build
# found, so that a library opened with dlopen (SharedLibraries.h) is the ABI the code was built
# against. Stops the configure when the file has none.
function(pvx_library_soname var library)
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${library}" OUTPUT_VARIABLE dump ERROR_QUIET RESULT_VARIABLE status)
    string(REGEX MATCH "SONAME +([^ \n]+)" matched "${dump}")
    if(NOT status EQUAL 0 OR NOT CMAKE_MATCH_1)
        message(FATAL_ERROR "No SONAME in ${library}")
    endif()
    set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# pvx_add_platform_module(<name> SOURCES ... LIBS ...)
# Makes pvx_module_<name>, a module of src/platform that the program opens with dlopen when a feature
# first needs it (SharedLibraries.h), so that the heavy libraries in LIBS are not loaded at every
# start. It links none of our own libraries and may use nothing of the program: what passes between
# them is an interface defined inline in a header of src/platform. Every target that links
# pvx_platform gets the module built beside it.
function(pvx_add_platform_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    set(target pvx_module_${name})
    add_library(${target} MODULE ${ARG_SOURCES})
    target_include_directories(${target} PRIVATE "${PVX_SOURCE_ROOT}/src")
    target_link_libraries(${target} PRIVATE ${ARG_LIBS})
    # Every symbol the module uses must come from the libraries it names, not from the program.
    target_link_options(${target} PRIVATE "LINKER:-z,defs")
    set_target_properties(${target} PROPERTIES AUTOMOC ON PREFIX "lib"
                          LIBRARY_OUTPUT_DIRECTORY "${PVX_MODULES_BUILD_DIR}")
    pvx_apply_flags(${target})
    add_dependencies(pvx_platform ${target})
    install(TARGETS ${target} LIBRARY DESTINATION "${PVX_MODULES_INSTALL_DIR}")
endfunction()

# pvx_add_test(<name> SOURCES ... [LIBS ...] [ENV VAR=value ...] [DEFINITIONS ...] [DEPENDS ...]
#              [PROGRAM <program>])
# Registers the Qt Test class of the first .cpp in SOURCES with ctest as <name>. The test classes of a
# folder share one program, pvx_tests_<folder> (tests/support/TestMain.h): the program runs the class
# named by its first argument, so every test still runs in a process of its own. Each run gets a fresh
# HOME and XDG folders of its own, the offscreen platform and built-in settings that point at loopback.
# DEFINITIONS are compile definitions the test needs (they hold for its program), DEPENDS what must be
# built before it runs (pvx_test_definitions and pvx_test_dependencies add them later). PROGRAM puts
# the test into another program than its folder's, for a test that depends on what its program links.
# Tesseract runs without OpenMP helper threads (OMP_THREAD_LIMIT=1): they spin-wait for each other,
# and with every test program running at once one page took more than the 300 s a test function
# may take (20 s without them); the helpers are also still about while the program exits.
function(pvx_add_test name)
    cmake_parse_arguments(ARG "" "PROGRAM" "SOURCES;LIBS;ENV;DEFINITIONS;DEPENDS" ${ARGN})
    if(ARG_PROGRAM)
        set(program ${ARG_PROGRAM})
    else()
        file(RELATIVE_PATH folder "${PVX_SOURCE_ROOT}/tests" "${CMAKE_CURRENT_SOURCE_DIR}")
        string(REPLACE "/" "_" folder "${folder}")
        set(program pvx_tests_${folder})
    endif()
    if(NOT TARGET ${program})
        pvx_add_test_program(${program})
    endif()
    target_sources(${program} PRIVATE ${ARG_SOURCES})
    target_link_libraries(${program} PRIVATE ${ARG_LIBS})

    set(class_source "")
    foreach(source ${ARG_SOURCES})
        if(source MATCHES "\\.cpp$")
            if(NOT class_source)
                set(class_source "${source}")
            endif()
        endif()
    endforeach()
    if(NOT class_source)
        message(FATAL_ERROR "pvx_add_test(${name}): no .cpp among SOURCES")
    endif()
    get_filename_component(class_name "${class_source}" NAME_WE)
    set_property(GLOBAL PROPERTY PVX_TEST_PROGRAM_${name} ${program})
    if(ARG_DEFINITIONS)
        pvx_test_definitions(${name} ${ARG_DEFINITIONS})
    endif()
    if(ARG_DEPENDS)
        pvx_test_dependencies(${name} ${ARG_DEPENDS})
    endif()

    set(home "${CMAKE_BINARY_DIR}/test-homes/${name}")
    add_test(NAME ${name}
             COMMAND bash "${PVX_SOURCE_ROOT}/tests/support/run-test.sh" "${home}" $<TARGET_FILE:${program}>
                     ${class_name})
    set_tests_properties(${name} PROPERTIES
        TIMEOUT 300
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;PARLAVOX_NO_ANIMATIONS=1;PARLAVOX_BACKEND_ROOT=http://127.0.0.1:9;PARLAVOX_PROMPT_BUNDLE_HOST=http://127.0.0.1:9;PARLAVOX_LEGAL_REPOSITORY_PREFIX=http://127.0.0.1:9/jogszabaly/;PARLAVOX_CRASH_REPORTER_ADDRESS=;PARLAVOX_TOOL_FOLDERS=/nonexistent/parlavox-test-tools;PARLAVOX_RESOURCES_DIR=${CMAKE_BINARY_DIR}/resources;LSAN_OPTIONS=suppressions=${PVX_SOURCE_ROOT}/tests/support/lsan.supp:print_suppressions=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;OMP_THREAD_LIMIT=1;${ARG_ENV}")
endfunction()

# The program of a test folder: the main that picks the class to run. Every test program is compiled
# with the same Qt modules' flags, so that they can share one precompiled header (Precompiled.cmake):
# each links Qt Widgets, and the folder Qt Test is given for finding test data, which no test uses,
# is left out.
function(pvx_add_test_program program)
    add_executable(${program} "${PVX_SOURCE_ROOT}/tests/support/TestMain.cpp")
    target_link_libraries(${program} PRIVATE pvx_test_flags pvx_test_support)
    set_target_properties(${program} PROPERTIES AUTOMOC ON AUTOMOC_EXECUTABLE "${PVX_TEST_MOC}")
    pvx_apply_flags(${program})
    # Each test file keeps its names in a namespace of its own, so they can be one unit.
    pvx_use_unity_build(${program})
endfunction()

# pvx_test_definitions(<test> <definition>...)
# Compile definitions the test needs, as given to pvx_add_test (DEFINITIONS). They hold for the whole
# program (a file with definitions of its own could not be compiled together with others); two tests
# of one program that define one name differently fail the build, as the compiler warns of it.
function(pvx_test_definitions name)
    get_property(program GLOBAL PROPERTY PVX_TEST_PROGRAM_${name})
    get_property(definitions TARGET ${program} PROPERTY COMPILE_DEFINITIONS)
    list(APPEND definitions ${ARGN})
    list(REMOVE_DUPLICATES definitions)
    set_property(TARGET ${program} PROPERTY COMPILE_DEFINITIONS "${definitions}")
endfunction()

# pvx_test_dependencies(<test> <target>...)
# Targets the test needs built before it runs (a child program, the legal database).
function(pvx_test_dependencies name)
    get_property(program GLOBAL PROPERTY PVX_TEST_PROGRAM_${name})
    add_dependencies(${program} ${ARGN})
endfunction()
