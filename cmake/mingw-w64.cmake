# Cross-builds the Windows programs on Debian with mingw-w64 (package g++-mingw-w64-x86-64):
#   cmake -S . -B build-windows -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF
# cmake/mingw-w64-i686.cmake builds the 32-bit programs with the same settings.
# Each .exe stands alone: the C++ runtime, libgcc and winpthread are linked in statically, so an
# office installs a program by copying one file.
set(CMAKE_SYSTEM_NAME Windows)
if(NOT CONVERTERS_MINGW_PROCESSOR)
  set(CONVERTERS_MINGW_PROCESSOR x86_64)
endif()
set(CMAKE_SYSTEM_PROCESSOR ${CONVERTERS_MINGW_PROCESSOR})

set(MINGW_TRIPLE ${CONVERTERS_MINGW_PROCESSOR}-w64-mingw32)

# The posix thread model gives the whole C++ standard library (std::thread, std::mutex).
find_program(MINGW_CXX NAMES ${MINGW_TRIPLE}-g++-posix ${MINGW_TRIPLE}-g++ REQUIRED)
find_program(MINGW_CC NAMES ${MINGW_TRIPLE}-gcc-posix ${MINGW_TRIPLE}-gcc REQUIRED)
find_program(MINGW_WINDRES NAMES ${MINGW_TRIPLE}-windres REQUIRED)
set(CMAKE_CXX_COMPILER ${MINGW_CXX})
set(CMAKE_C_COMPILER ${MINGW_CC})
set(CMAKE_RC_COMPILER ${MINGW_WINDRES})

set(CMAKE_FIND_ROOT_PATH /usr/${MINGW_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# --no-insert-timestamp leaves the link time out of the PE header, so the same sources give the
# same .exe bytes (the release is checked for that).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--no-insert-timestamp")
# The Release build optimises as the Linux build does (-O2, which also compiles faster than the
# default -O3) and strips the programs, so each .exe stays small; the other build types keep
# their debugging information.
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Compiler flags of the Release build")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-s" CACHE STRING "Linker flags of the Release build")

# The programs run under Wine on the build machine when a test asks to run one, with the loader
# of their own half: Debian's `wine` starts the 32-bit loader whenever the 32-bit half is
# installed, even for a 64-bit program.
if(CONVERTERS_MINGW_PROCESSOR STREQUAL "i686")
  find_program(MINGW_WINE NAMES wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
else()
  find_program(MINGW_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
endif()
find_program(MINGW_WINE NAMES wine)
if(MINGW_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${MINGW_WINE})
endif()
