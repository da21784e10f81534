# SPDX-FileCopyrightText: 2026 Tessarin developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One set of warning flags for all of our code. tessarin_warnings carries
# them; tessarin_link_warnings() links it into every library and program
# defined under a directory, so a target added later gets them without
# asking. Imported targets (Qt, Google Benchmark) are left alone.
add_library(tessarin_warnings INTERFACE)
# A format string that is not a literal and has no arguments is an error, as
# Debian's build flags make it: the package build must never be the first to
# meet one.
target_compile_options(tessarin_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wformat -Werror=format-security)

function(tessarin_link_warnings dir)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY)$")
            target_link_libraries(${target} PRIVATE tessarin_warnings)
        endif()
    endforeach()
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        tessarin_link_warnings(${sub})
    endforeach()
endfunction()
