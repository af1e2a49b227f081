# The WebAssembly build (emscripten): static areas linked whole, the toolchain's shims ahead of its
# C++ library, and the page: WebGL 2, OpenAL on Web Audio, IndexedDB for the save folder, the
# assets and fonts packed into one data file.
set(REEF_AREA_KIND STATIC)
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/src/platform/web/shim)
add_compile_options(-fexceptions -mtail-call)
add_link_options(-fexceptions -mtail-call)
set(REEF_WEB_FONTS "" CACHE PATH "Folder with latin.ttf and cjk.ttf for the data file")

function(reef_web_page target)
  set(web ${PROJECT_SOURCE_DIR}/src/app/web)
  set_target_properties(${target} PROPERTIES SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=4194304
    -sENVIRONMENT=web,node -sMINIFY_HTML=0 -lidbfs.js -lnodefs.js -lopenal
    "SHELL:--shell-file ${web}/page.html" "SHELL:--pre-js ${web}/page-pre.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/assets@/assets" "SHELL:--preload-file ${REEF_WEB_FONTS}@/fonts")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${web}/page.html ${web}/page-pre.js)
endfunction()
