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

# A library's files are compiled in batches, a few files to one compiler run, as the
# tests' are: the headers they share (the standard library, the toolkit, qpdf) are read
# and their templates made once per batch rather than once per file, which halves the
# build. Files batched together share one scope, so a helper a file keeps to itself (in
# its unnamed namespace) takes a name no other file of its library uses. A file that
# opens a namespace of control ids for its whole scope (a settings page) is compiled
# alone: batched, two pages' ids would meet. A batch size of 0 puts each library in one
# run, which finds every clash at once; 1 compiles each file alone, which finds a file
# that builds only because a file batched before it includes what it needs.
set(VELMORA_LIBRARY_BATCH_SIZE 16 CACHE STRING "Library files compiled together in one compiler run (0: one run per library)")
function(velmora_batched_library target)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    file(STRINGS "${source}" opened REGEX "^using namespace .*ids")
    if(opened)
      set_source_files_properties("${source}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${VELMORA_LIBRARY_BATCH_SIZE})
  # GCC takes a batched file for a header and warns of each class whose member's type
  # the file keeps to itself: what a header must not do, and a source file may.
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()
