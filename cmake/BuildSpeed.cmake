# Build speed: a compiler cache shared by every checkout of the tree and a fast linker, each used
# only when it is installed, so a plain toolchain still builds.

# Precompiled headers (Precompiled.cmake) pay off in a build from nothing, as in CI. GCC's are not
# the same bytes twice, so with them every file would miss the cache anyway: the cache is left out.
option(PVX_PRECOMPILED_HEADERS "Precompile the common standard library, Qt and QCoro headers" OFF)

find_program(PVX_CCACHE ccache)
if(PVX_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER AND NOT PVX_PRECOMPILED_HEADERS)
    # Paths below the source root are hashed relative to it, so a second checkout (or a clean CI
    # clone in another folder) reuses what the first one compiled.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
        ${PVX_CCACHE})
endif()

include(CheckLinkerFlag)
foreach(linker mold lld)
    check_linker_flag(CXX "-fuse-ld=${linker}" PVX_HAVE_LD_${linker})
    if(PVX_HAVE_LD_${linker})
        add_link_options("-fuse-ld=${linker}")
        break()
    endif()
endforeach()

# Unity builds: the sources of each of our libraries (and the test files of each test program) are
# compiled together, so the headers they share are parsed once. That pays off in a build from nothing, as in CI; while working, a changed
# file would recompile its whole batch, so the option is off by default. It needs the file-local
# names (anonymous namespaces, statics) of a library's files to be distinct.
option(PVX_UNITY_BUILD "Compile each library's sources together (unity build)" OFF)
# One batch per library: from nothing, the libraries and the program took 656 CPU-seconds so, 1,220
# in batches of 8 and 2,032 file by file, and the least wall time too.
set(PVX_UNITY_BATCH_SIZE 0 CACHE STRING "Source files per unity batch (0: the whole target)")

# pvx_use_unity_build(<target>)
function(pvx_use_unity_build target)
    if(NOT PVX_UNITY_BUILD)
        return()
    endif()
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PVX_UNITY_BATCH_SIZE})
    # GCC takes a source included into the batch's file for a header, and would report each type of
    # that file with a member of a file-local type as if a header declared it.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
endfunction()
