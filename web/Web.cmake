# The web target: the same engine and game, compiled by Emscripten against the libraries that
# scripts/web-deps built (BLOCKSHOT_WEB_PREFIX, found through CMAKE_FIND_ROOT_PATH) and packed
# with the assets a native build drew (BLOCKSHOT_WEB_ASSETS). Tests, benchmarks and tools
# are native only.
set(BLOCKSHOT_WEB_ASSETS "" CACHE PATH "The assets folder of a native build")
if(NOT EXISTS "${BLOCKSHOT_WEB_ASSETS}/Scenes/Main.json")
  message(FATAL_ERROR "BLOCKSHOT_WEB_ASSETS must name a native build's assets folder (no Scenes/Main.json in '${BLOCKSHOT_WEB_ASSETS}')")
endif()

# Exceptions carry the game's load and save errors: they must work in the browser too.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

find_package(SDL2 CONFIG REQUIRED)
# SDL2_image reads PNG with its own stb_image here, yet its package file looks for libpng
# whenever PNG is on; an empty stand-in answers that.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# Static-only SDL packages name their targets "-static"; the game links the plain names.
foreach(sdl SDL2 SDL2_image SDL2_ttf SDL2_mixer)
  if(NOT TARGET ${sdl}::${sdl})
    add_library(${sdl}::${sdl} INTERFACE IMPORTED)
    set_target_properties(${sdl}::${sdl} PROPERTIES INTERFACE_LINK_LIBRARIES ${sdl}::${sdl}-static)
  endif()
endforeach()
find_package(box2d CONFIG REQUIRED)
find_package(pugixml CONFIG REQUIRED)
find_package(nlohmann_json CONFIG REQUIRED)
# mbedtls 2.28 installs no CMake package.
find_path(MBEDTLS_INCLUDE_DIR mbedtls/aes.h REQUIRED)
find_library(MBEDCRYPTO_LIBRARY mbedcrypto REQUIRED)
add_library(MbedTLS::mbedcrypto STATIC IMPORTED)
set_target_properties(MbedTLS::mbedcrypto PROPERTIES IMPORTED_LOCATION ${MBEDCRYPTO_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${MBEDTLS_INCLUDE_DIR})
set(BLOCKSHOT_CRYPTO_LIBRARY MbedTLS::mbedcrypto)

# The page loads the assets as one package, so the game's build step only checks they exist.
add_custom_target(assets)
add_subdirectory(src)

set(WEB_DIR ${CMAKE_SOURCE_DIR}/web)
# The asset folder the page downloads is the native one made small for a phone's connection
# (web/package.py assets): Ogg for WAV, recompressed PNGs, the font's needed glyphs only.
# It runs every build and redoes only what changed; the stamp moves only then, and the link
# (which packs the folder) follows it.
set(WEB_ASSETS ${CMAKE_BINARY_DIR}/web-assets)
set(WEB_ASSETS_STAMP ${CMAKE_BINARY_DIR}/web-assets.stamp)
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_custom_target(web_assets
  COMMAND ${Python3_EXECUTABLE} ${WEB_DIR}/package.py assets ${BLOCKSHOT_WEB_ASSETS} ${WEB_ASSETS} ${WEB_ASSETS_STAMP}
  BYPRODUCTS ${WEB_ASSETS_STAMP}
  COMMENT "Making the web's asset folder"
  VERBATIM)
add_dependencies(blockshot web_assets)

# The page's own scripts, in the order they run before the game starts.
set(WEB_PAGE_SCRIPTS boot storage screen sound offline prompt)
set(WEB_PRE_JS)
set(WEB_PAGE_FILES ${WEB_DIR}/shell.html ${WEB_ASSETS_STAMP})
foreach(script ${WEB_PAGE_SCRIPTS})
  # SHELL: keeps each "--pre-js" (CMake folds repeated options into one).
  list(APPEND WEB_PRE_JS "SHELL:--pre-js ${WEB_DIR}/page/${script}.js")
  list(APPEND WEB_PAGE_FILES ${WEB_DIR}/page/${script}.js)
endforeach()

set_target_properties(blockshot PROPERTIES SUFFIX ".html")
target_link_options(blockshot PRIVATE
  --shell-file ${WEB_DIR}/shell.html
  ${WEB_PRE_JS}
  "SHELL:--preload-file ${WEB_ASSETS}@/assets"
  -lidbfs.js
  -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0
  -sMINIFY_HTML=0
  -sEXPORTED_RUNTIME_METHODS=FS,callMain
  -sMAX_WEBGL_VERSION=2)
# SDL's own JavaScript calls runtime helpers that a ports build would pull in. Their names
# start with "$": quoted for the shell here, as link options would be escaped twice.
set_property(TARGET blockshot APPEND_STRING PROPERTY LINK_FLAGS
  " '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=$autoResumeAudioContext,$dynCall'")
set_property(TARGET blockshot APPEND PROPERTY LINK_DEPENDS ${WEB_PAGE_FILES})

# The site to serve (build-web/site): files named by their content, precompressed, with the
# manifest, the icons and the service worker. Every build looks; only what changed is redone.
add_custom_target(site ALL
  COMMAND ${Python3_EXECUTABLE} ${WEB_DIR}/package.py site $<TARGET_FILE_DIR:blockshot>
          ${BLOCKSHOT_WEB_ASSETS}/Icons ${CMAKE_BINARY_DIR}/site
  COMMENT "Packaging the site"
  VERBATIM)
add_dependencies(site blockshot)
