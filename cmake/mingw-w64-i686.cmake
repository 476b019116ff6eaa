# Cross-builds the 32-bit Windows programs (package g++-mingw-w64-i686), for the office computers
# that still run 32-bit Windows; everything else is as in mingw-w64.cmake:
#   cmake -S . -B build-windows-32 -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-i686.cmake \
#         -DCONVERTERS_WITH_QT=OFF -DCONVERTERS_TESTS=OFF
set(CONVERTERS_MINGW_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/mingw-w64.cmake)
