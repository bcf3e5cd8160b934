# velmora_add_core_include_check(): a test that fails when a file of velmora_core includes a header of Qt GUI or
# Qt Widgets. The core links Qt6::Core only, but the include paths of a build that also has the GUI modules
# would let such an include compile; this keeps the core usable without a window system.
function(velmora_add_core_include_check)
    get_target_property(sources velmora_core SOURCES)
    set(forbidden_dirs)
    foreach(module Gui Widgets)
        get_target_property(dirs Qt6::${module} INTERFACE_INCLUDE_DIRECTORIES)
        foreach(dir IN LISTS dirs)
            if(dir MATCHES "/Qt${module}$")
                list(APPEND forbidden_dirs "${dir}")
            endif()
        endforeach()
    endforeach()
    set(list_file "${CMAKE_BINARY_DIR}/core_include_check.cmake")
    file(GENERATE OUTPUT "${list_file}" CONTENT
        "set(core_sources \"$<JOIN:${sources},;>\")\nset(forbidden_dirs \"$<JOIN:${forbidden_dirs},;>\")\n")
    add_test(NAME core_includes_no_gui
             COMMAND ${CMAKE_COMMAND} -DLIST_FILE=${list_file} -P ${CMAKE_SOURCE_DIR}/cmake/CheckCoreIncludes.cmake)
endfunction()
