# Cross-compiles for 64-bit ARM with Debian's cross compiler and the arm64 builds of packages.txt's libraries
# (installed with `dpkg --add-architecture arm64`). Build tools and tests run under qemu's user-mode emulation.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc-12)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++-12)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)

# Debian keeps each architecture's libraries in a folder of its own, which this selects.
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

# Libraries of both architectures share /usr/include; pkg-config must read only the arm64 descriptions.
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig)
# The message compiler is the build machine's own.
set(Protobuf_PROTOC_EXECUTABLE /usr/bin/protoc)
