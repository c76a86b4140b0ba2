# The code the start runs, placed together. From its start until it idles after the first window the
# program runs about 1,400 of its functions, spread over all of its ~5 MB of machine code; the kernel
# maps a program file's pages in blocks of up to 64 KB around each one touched, so nearly the whole
# code became resident. In optimised builds every function gets a section of its own and lld puts
# the functions listed in src/app/startup-order.txt side by side at the start of the code, which keeps
# about 4 MB of the program out of memory. The list is a Release build's (inlining decides which
# functions exist); bench/startup-order records it again. A stale list costs nothing but the grouping
# of the names it lacks. Sanitizer and debug builds, or a machine without lld, link as before.

option(PVX_STARTUP_ORDER "Place the functions the start runs together (optimised builds, with lld)" ON)

set(PVX_STARTUP_ORDER_ACTIVE OFF)
if(PVX_STARTUP_ORDER AND NOT PVX_SANITIZE AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
    include(CheckLinkerFlag)
    check_linker_flag(CXX "-fuse-ld=lld" PVX_HAVE_LD_lld)
    if(PVX_HAVE_LD_lld)
        set(PVX_STARTUP_ORDER_ACTIVE ON)
        add_compile_options(-ffunction-sections)
    else()
        message(STATUS "lld not found: the start's functions are not placed together")
    endif()
endif()

# Links `target` with its functions in the order of `list` (one mangled name per line).
function(pvx_order_startup_code target list)
    if(NOT PVX_STARTUP_ORDER_ACTIVE)
        return()
    endif()
    # The last -fuse-ld wins over the fast linker chosen for every target (BuildSpeed.cmake): mold
    # cannot order functions by name.
    target_link_options(${target} PRIVATE -fuse-ld=lld "LINKER:--symbol-ordering-file=${list}"
                                          "LINKER:--no-warn-symbol-ordering")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS "${list}")
endfunction()
