# Every dependency comes from a Debian package (tools/install-deps.sh).
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_IMAGE REQUIRED IMPORTED_TARGET SDL2_image)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(CRYPTO REQUIRED IMPORTED_TARGET libcrypto)
find_package(box2d REQUIRED)
find_package(nlohmann_json 3 REQUIRED)

set(VEXMIRE_PLATFORM_LIBS
  PkgConfig::SDL2 PkgConfig::SDL2_IMAGE PkgConfig::SDL2_TTF PkgConfig::EPOXY PkgConfig::PNG PkgConfig::CURL PkgConfig::CRYPTO
  box2d::box2d nlohmann_json::nlohmann_json Threads::Threads)

if(VEXMIRE_TESTS)
  find_package(GTest REQUIRED)
endif()
if(VEXMIRE_BENCH)
  find_package(benchmark REQUIRED)
endif()
