# The program's modules: parts of `velmora` that it loads with dlopen only when a command uses them
# (the window front end, the map's drawing), so that every other command starts without their
# libraries. A module holds its own code alone: the engine, the game and the rest of the program
# are the program's one copy, which it exports to its modules. The program looks for them in one
# folder, fixed relative to its own file: the one `cmake --install` puts them in, which the build
# tree mirrors beside the program's folder, so that the built and the installed program find theirs
# by the same rule.
include(GNUInstallDirs)
set(velmora_content_destination ${CMAKE_INSTALL_DATADIR}/velmora/content)
set(velmora_module_destination ${CMAKE_INSTALL_LIBDIR}/velmora)
file(RELATIVE_PATH velmora_installed_content /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${velmora_content_destination})
file(RELATIVE_PATH velmora_installed_modules /prefix/${CMAKE_INSTALL_BINDIR} /prefix/${velmora_module_destination})
cmake_path(APPEND CMAKE_CURRENT_BINARY_DIR ${velmora_installed_modules} OUTPUT_VARIABLE velmora_module_folder)
cmake_path(NORMAL_PATH velmora_module_folder)

# velmora_program_module(TARGET FILE OBJECTS_OF LIBRARY... LIBRARIES LIBRARY...): the module FILE.so
# made of the objects of the libraries after OBJECTS_OF, which are compiled for it, and linked with
# the shared libraries after LIBRARIES alone; what it uses of the program stays undefined until
# the program loads it.
function(velmora_program_module target file)
    cmake_parse_arguments(PARSE_ARGV 2 module "" "" "OBJECTS_OF;LIBRARIES")
    set(objects)
    foreach(library ${module_OBJECTS_OF})
        # -fno-semantic-interposition: the module's own functions are called and inlined as directly
        # as the program's, since nothing replaces them.
        set_target_properties(${library} PROPERTIES POSITION_INDEPENDENT_CODE ON)
        target_compile_options(${library} PRIVATE -fno-semantic-interposition)
        list(APPEND objects $<TARGET_OBJECTS:${library}>)
    endforeach()
    add_library(${target} MODULE ${objects})
    set_target_properties(${target} PROPERTIES PREFIX "" OUTPUT_NAME ${file}
        LIBRARY_OUTPUT_DIRECTORY ${velmora_module_folder})
    target_link_libraries(${target} PRIVATE ${module_LIBRARIES})
    install(TARGETS ${target} LIBRARY DESTINATION ${velmora_module_destination})
    set_property(GLOBAL APPEND PROPERTY velmora_program_modules ${target})
endfunction()

# velmora_program_modules_ready(PROGRAM LIBRARY...): PROGRAM exports what its modules use, and
# building it builds them, so that what runs it finds them up to date. It holds the whole of each
# static LIBRARY (those of an interface library among them), not only what its own code calls: a
# module may call what the program never does.
function(velmora_program_modules_ready program)
    set(whole)
    foreach(library ${ARGN})
        get_target_property(type ${library} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY")
            get_target_property(parts ${library} INTERFACE_LINK_LIBRARIES)
            list(APPEND whole ${parts})
        else()
            list(APPEND whole ${library})
        endif()
    endforeach()
    list(JOIN whole "," whole)
    set_target_properties(${program} PROPERTIES ENABLE_EXPORTS ON LINK_LIBRARY_OVERRIDE "WHOLE_ARCHIVE,${whole}")
    get_property(modules GLOBAL PROPERTY velmora_program_modules)
    if(modules)
        add_dependencies(${program} ${modules})
    endif()
endfunction()
