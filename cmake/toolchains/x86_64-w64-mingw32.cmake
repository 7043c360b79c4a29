# 64-bit Windows with Debian's MinGW-w64 compilers (POSIX threads, for std::mutex); programs
# are linked statically, the C++ runtime included, and run under wine64 with nothing beside them.
include(${CMAKE_CURRENT_LIST_DIR}/x86_64-w64-mingw32-dll.cmake)

set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
