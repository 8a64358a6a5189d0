# Third-party libraries, all from Debian packages installed by scripts/setup.sh.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(CURL REQUIRED)
# libcurl's headers only: the engine loads the library with the first transfer (engine/http/CurlLibrary.h).
add_library(tw_curl_headers INTERFACE)
target_include_directories(tw_curl_headers INTERFACE $<TARGET_PROPERTY:CURL::libcurl,INTERFACE_INCLUDE_DIRECTORIES>)
find_package(OpenSSL REQUIRED)
find_package(ZLIB REQUIRED)

pkg_check_modules(LUAJIT REQUIRED IMPORTED_TARGET luajit)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# libzip's and libcrypto's headers only: package zips load libzip with the first zip read
# (engine/platform/ZipLibrary.h), digests load libcrypto with the first digest (framework/core/Util.cpp).
add_library(tw_zip_headers INTERFACE)
target_include_directories(tw_zip_headers INTERFACE ${LIBZIP_INCLUDE_DIRS})
add_library(tw_crypto_headers INTERFACE)
target_include_directories(tw_crypto_headers INTERFACE ${OPENSSL_INCLUDE_DIR})
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(LIBJPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_TTF REQUIRED IMPORTED_TARGET SDL2_ttf)
# Audio clips decode (WAV, Ogg Vorbis, MP3) without a device.
pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
# libsndfile's headers only: clip decoding loads the library with the first clip
# (engine/audio/SndfileLibrary.h).
add_library(tw_sndfile_headers INTERFACE)
target_include_directories(tw_sndfile_headers INTERFACE ${SNDFILE_INCLUDE_DIRS})

# Standalone Asio is header-only.
find_path(ASIO_INCLUDE_DIR asio.hpp REQUIRED)
add_library(tw_asio INTERFACE)
target_include_directories(tw_asio INTERFACE ${ASIO_INCLUDE_DIR})
target_compile_definitions(tw_asio INTERFACE ASIO_STANDALONE ASIO_NO_DEPRECATED)
target_link_libraries(tw_asio INTERFACE Threads::Threads)

if(TW_TESTS)
  find_package(GTest REQUIRED)
endif()
if(TW_BENCH)
  find_package(benchmark REQUIRED)
endif()
