# How .proto files become C++.

# zevo_protobuf(<list variable> <descriptor folder> <schema file>...)
#
# Runs protoc on each file and appends the generated sources to the list, for zevo_library's SOURCES. Code includes
# the result as "<library folder>/<name>.pb.h".
#
# A schema imports another by its bare file name, from this call or an earlier one. The descriptors that peers and
# scripts see name it "<descriptor folder>/<name>.proto", and protoc wants imports spelt that way, so it is given
# copies with the imports written out.
function(zevo_protobuf result descriptor_folder)
    file(RELATIVE_PATH library_folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    set(copies "${PROJECT_BINARY_DIR}/schemas")
    set(generated "${PROJECT_BINARY_DIR}/generated")
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})

    foreach(schema IN LISTS ARGN)
        cmake_path(GET schema STEM name)
        set_property(GLOBAL PROPERTY ZEVO_SCHEMA_${name} "${descriptor_folder}/${name}.proto")
    endforeach()

    foreach(schema IN LISTS ARGN)
        cmake_path(GET schema STEM name)
        set(stem "${descriptor_folder}/${name}")
        set(inputs "${copies}/${stem}.proto")

        file(READ "${schema}" text)
        string(REGEX MATCHALL "import \"[a-z0-9_]+\\.proto\"" imports "${text}")
        foreach(import IN LISTS imports)
            string(REGEX MATCH "\"(.+)\\.proto" _ "${import}")
            get_property(path GLOBAL PROPERTY ZEVO_SCHEMA_${CMAKE_MATCH_1})
            if(NOT path)
                message(FATAL_ERROR "${schema}: ${import} names no schema of this library or of a lower one.")
            endif()
            string(REPLACE "${import}" "import \"${path}\"" text "${text}")
            list(APPEND inputs "${copies}/${path}")
        endforeach()
        file(CONFIGURE OUTPUT "${copies}/${stem}.proto" CONTENT "@text@" @ONLY)
        file(CONFIGURE OUTPUT "${generated}/${library_folder}/${name}.pb.h"
             CONTENT "#pragma once\n\n#include \"${stem}.pb.h\"\n")

        set(outputs "${generated}/${stem}.pb.cc" "${generated}/${stem}.pb.h")
        add_custom_command(
            OUTPUT ${outputs}
            COMMAND protobuf::protoc "-I${copies}" "--cpp_out=${generated}" "${stem}.proto"
            DEPENDS ${inputs}
            COMMENT "Generating the messages of ${name}.proto"
            VERBATIM)
        # Hundreds of near-identical classes: optimising them further doubles their build time for little gain.
        set_source_files_properties("${generated}/${stem}.pb.cc" PROPERTIES COMPILE_OPTIONS "-O1;-w")
        list(APPEND ${result} ${outputs})
    endforeach()
    set(${result} ${${result}} PARENT_SCOPE)
endfunction()
