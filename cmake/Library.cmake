# How a folder becomes a library, with its tests and benchmarks.

include(GoogleTest)

# The C++ files under a folder, without subfolders that are libraries of their own.
function(_zevo_glob result root folder)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS "${root}/${folder}/*.cpp" "${root}/${folder}/*.h")
    file(GLOB_RECURSE nested RELATIVE "${PROJECT_SOURCE_DIR}" "${PROJECT_SOURCE_DIR}/${folder}/*/CMakeLists.txt")
    foreach(list_file IN LISTS nested)
        cmake_path(GET list_file PARENT_PATH nested_folder)
        list(FILTER files EXCLUDE REGEX "/${nested_folder}/")
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()

# Fails the configuration when `name` links a library that does not stand before it, and the build when one of its
# files includes a header of a library that it does not link.
function(_zevo_enforce_layers name folder sources links)
    set(visible ${folder})
    foreach(link IN LISTS links)
        if(NOT TARGET ${link})
            message(FATAL_ERROR "${name} links ${link}, which does not stand before it in the top CMakeLists.txt.")
        endif()
        get_target_property(folders ${link} ZEVO_VISIBLE_FOLDERS)
        if(folders)
            list(APPEND visible ${folders})
        endif()
    endforeach()
    list(REMOVE_DUPLICATES visible)
    set_target_properties(${name} PROPERTIES ZEVO_VISIBLE_FOLDERS "${visible}")

    set(stamp "${CMAKE_CURRENT_BINARY_DIR}/${name}.includes")
    set(script "${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake")
    file(CONFIGURE OUTPUT "${stamp}.cmake" CONTENT "set(VISIBLE \"${visible}\")\nset(FILES \"${sources}\")\n")
    add_custom_command(
        OUTPUT "${stamp}"
        COMMAND "${CMAKE_COMMAND}" -DLIBRARY=${name} "-DSTAMP=${stamp}" -P "${script}"
        DEPENDS ${sources} "${stamp}.cmake" "${script}"
        COMMENT "Checking the includes of ${name}"
        VERBATIM)
    target_sources(${name} PRIVATE "${stamp}")
endfunction()

function(_zevo_add_tests name folder links needs)
    _zevo_glob(tests "${PROJECT_SOURCE_DIR}/Tests" ${folder})
    set(support ${tests})
    list(FILTER support INCLUDE REGEX "/Tests/${folder}/Support/")
    list(FILTER tests EXCLUDE REGEX "/Tests/${folder}/Support/")

    if(support)
        add_library(${name}TestSupport STATIC ${support})
        set_target_properties(${name}TestSupport PROPERTIES LINKER_LANGUAGE CXX)
        target_link_libraries(${name}TestSupport PUBLIC ${name} ${links} GTest::gmock)
        target_compile_options(${name}TestSupport PRIVATE -O1)
        list(APPEND links ${name}TestSupport)
    endif()
    if(tests)
        add_executable(${name}Tests ${tests})
        set_target_properties(${name}Tests PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/tests")
        target_link_libraries(${name}Tests PRIVATE ${name} ${links} CoreTestSupport GTest::gmock_main)
        # Test bodies run once; optimising them would only cost build time.
        target_compile_options(${name}Tests PRIVATE -O0)
        if(needs)
            add_dependencies(${name}Tests ${needs})
        endif()
        gtest_discover_tests(${name}Tests TEST_PREFIX "${name}." DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
                             PROPERTIES ENVIRONMENT SDL_VIDEODRIVER=offscreen)
    endif()
endfunction()

# zevo_library(<Name> [PUBLIC <target>...] [PRIVATE <target>...] [SOURCES <generated file>...]
#              [PROGRAM <name>] [TEST_LINKS <target>...] [TEST_NEEDS <target>...])
#
# Declares the calling folder as a static library. The same folder under Tests/ becomes <Name>Tests, its Support/
# subfolder <Name>TestSupport (fixtures that higher libraries' tests can link too), and the same folder under
# Benchmarks/ becomes <Name>Benchmarks, a piece of zevo-bench. With PROGRAM, Main.cpp is kept out of the library and
# built into bin/<name>. TEST_LINKS are linked to tests and benchmarks; TEST_NEEDS are only built before them.
function(zevo_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "PROGRAM" "PUBLIC;PRIVATE;SOURCES;TEST_LINKS;TEST_NEEDS")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    _zevo_glob(files "${PROJECT_SOURCE_DIR}" ${folder})
    set(sources ${files})
    list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/Main.cpp")

    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES LINKER_LANGUAGE CXX)
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}" "${PROJECT_BINARY_DIR}/generated")
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    set(links ${ARG_PUBLIC} ${ARG_PRIVATE})
    _zevo_enforce_layers(${name} ${folder} "${files}" "${links}")

    if(ARG_PROGRAM)
        add_executable(${ARG_PROGRAM} Main.cpp)
        target_link_libraries(${ARG_PROGRAM} PRIVATE ${name} ${ARG_PRIVATE})
    endif()

    _zevo_add_tests(${name} ${folder} "${ARG_TEST_LINKS}" "${ARG_TEST_NEEDS}")

    _zevo_glob(benchmarks "${PROJECT_SOURCE_DIR}/Benchmarks" ${folder})
    if(benchmarks)
        add_library(${name}BenchmarkCode OBJECT ${benchmarks})
        target_link_libraries(${name}BenchmarkCode PUBLIC ${name} ${ARG_TEST_LINKS} BenchmarkSupport
                              $<TARGET_NAME_IF_EXISTS:${name}TestSupport>)
        set_property(GLOBAL APPEND PROPERTY ZEVO_BENCHMARKS ${name}BenchmarkCode)

        # One library's benchmarks alone, for a short edit-and-measure loop.
        add_executable(${name}Benchmarks EXCLUDE_FROM_ALL)
        target_link_libraries(${name}Benchmarks PRIVATE ${name}BenchmarkCode BenchmarkMain)
        if(ARG_TEST_NEEDS)
            add_dependencies(${name}Benchmarks ${ARG_TEST_NEEDS})
        endif()
    endif()
endfunction()
