# Compiler and linker settings that every target shares.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")

# A fused multiply-add rounds differently from a multiply and an add, which would break lockstep.
add_compile_options(-ffp-contract=off)

# Designated initialisers leave members at their defaults on purpose.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ 12 raises these inside the standard library on correct code, depending on what it inlines.
    add_compile_options(-Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
                        -Wno-stringop-overread -Wno-psabi)
endif()

set(ZEVO_SANITIZERS "" CACHE STRING "Comma-separated sanitizers to build with")
if(ZEVO_SANITIZERS)
    add_compile_options(-fsanitize=${ZEVO_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${ZEVO_SANITIZERS})
endif()

find_program(ZEVO_CCACHE ccache)
if(ZEVO_CCACHE)
    # With paths hashed relative to the checkout, every clone and work tree shares one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 "${ZEVO_CCACHE}")
endif()

find_program(ZEVO_MOLD mold)
if(ZEVO_MOLD AND NOT CMAKE_CROSSCOMPILING)
    add_link_options(-fuse-ld=mold)
endif()
