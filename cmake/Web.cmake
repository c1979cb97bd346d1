# The browser build's libraries, in place of the desktop's find_package calls: Box2D and SQLite
# as scripts/web built them with emcc, OpenAL, WebGL and IndexedDB from emscripten itself, and
# the header-only Debian packages through a folder of links (not /usr/include, whose C library
# headers are the desktop's).
set(WISPRUN_WEB_DEPS ${PROJECT_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "Box2D and SQLite built by scripts/web")
set(WISPRUN_WEB_HEADERS ${PROJECT_BINARY_DIR}/web-headers)
file(MAKE_DIRECTORY ${WISPRUN_WEB_HEADERS})
foreach(link nlohmann stb AL)
  file(CREATE_LINK /usr/include/${link} ${WISPRUN_WEB_HEADERS}/${link} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${WISPRUN_WEB_HEADERS})
add_library(PkgConfig::STB INTERFACE IMPORTED)
target_include_directories(PkgConfig::STB SYSTEM INTERFACE ${WISPRUN_WEB_HEADERS}/stb)
add_library(box2d::box2d STATIC IMPORTED)
set_target_properties(box2d::box2d PROPERTIES IMPORTED_LOCATION ${WISPRUN_WEB_DEPS}/lib/libbox2d.a)
target_include_directories(box2d::box2d SYSTEM INTERFACE ${WISPRUN_WEB_DEPS}/include)
add_library(SQLite::SQLite3 STATIC IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES IMPORTED_LOCATION ${WISPRUN_WEB_DEPS}/lib/libsqlite3.a)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE ${WISPRUN_WEB_DEPS}/include)
# OpenAL Soft's headers declare the extensions; emscripten's OpenAL implements the core.
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
# No SDL in the browser: the web backend stands where it stood.
add_library(SDL2::SDL2 INTERFACE IMPORTED)
find_package(Threads REQUIRED)

# libc++ 13 has coroutines under std::experimental only.
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/compat)
# A routine resuming another is a tail call, which WebAssembly has only with this feature.
add_compile_options(-Wno-deprecated-experimental-coroutine -Wno-unknown-warning-option -mtail-call)
add_link_options(-mtail-call)
# The save store and level loading catch the JSON library's exceptions.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# The web preset builds for size (-Os): clang 14 crashes optimising some of our routines at -O2.
