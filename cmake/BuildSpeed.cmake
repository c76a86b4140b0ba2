# Build speed: a compiler cache shared by every checkout of the tree and a fast linker, each used
# only when it is installed, so a plain toolchain still builds.

# Precompiled headers (Precompiled.cmake) pay off in a build from nothing, as in CI. GCC's are not
# the same bytes twice, so with them every file would miss the cache anyway: the cache is left out.
option(PVX_PRECOMPILED_HEADERS "Precompile the common standard library, Qt and QCoro headers" OFF)

# Unity builds compile several files of a target as one unit, so that the headers they share are
# parsed once: far less work for a build from nothing (the ci preset), more for a rebuild after a
# change of one file, which is why the other presets leave it off.
option(PVX_UNITY_BUILD "Compile several files of a target together" OFF)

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
