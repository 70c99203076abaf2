# Sources are found by folder: a file's folder decides its library. Everything under a
# `ui/` folder is GUI code (velmora_ui); src/pdf is the PDF layer (velmora_pdf); every
# other file under src is headless core (velmora_core).
function(velmora_glob_sources out dir)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${dir}/*.cpp" "${dir}/*.cc")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(velmora_glob_core_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp")
  list(FILTER files EXCLUDE REGEX "/src/pdf/")
  list(FILTER files EXCLUDE REGEX "/ui/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()

function(velmora_glob_ui_sources out)
  file(GLOB_RECURSE files CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/src/*.cpp")
  list(FILTER files INCLUDE REGEX "/ui/")
  set(${out} ${files} PARENT_SCOPE)
endfunction()
