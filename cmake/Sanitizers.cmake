# Sanitizer and fuzzing builds, each in its own build folder (see `make sanitize` and
# `make fuzz`). Both options are empty/OFF in the normal build.
#
#   VELMORA_SANITIZE  "address;undefined" or "thread": every target of the build is
#                     compiled and linked with these sanitizers.
#   VELMORA_FUZZ      ON: adds the libFuzzer targets under fuzz/ (needs clang); the
#                     libraries are built with coverage for the fuzzer, plus the
#                     sanitizers above.
set(VELMORA_SANITIZE "" CACHE STRING "Sanitizers for the whole build: address;undefined or thread")
option(VELMORA_FUZZ "Build the libFuzzer targets (clang only)" OFF)

if(VELMORA_SANITIZE)
  list(JOIN VELMORA_SANITIZE "," velmora_sanitizers)
  # Frame pointers keep the reports' stacks whole; the build type gives the line tables.
  add_compile_options(-fsanitize=${velmora_sanitizers} -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${velmora_sanitizers})
  if("undefined" IN_LIST VELMORA_SANITIZE)
    # Every report stops the program, whatever UBSAN_OPTIONS says.
    add_compile_options(-fno-sanitize-recover=undefined)
  endif()
endif()

if(VELMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORA_FUZZ needs clang (libFuzzer); configure with CXX=clang++ CC=clang")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# clang (14 and 16) rejects qpdf 11's JSON.hh in C++20: the in-class defaulted virtual
# destructor of JSON::JSON_array destroys a std::vector<JSON> while JSON is incomplete
# (g++ accepts it). A copy of that header with this one destructor written as `{}`
# (the same code, defined once JSON is complete) goes first on clang's include path.
if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
  find_file(VELMORA_QPDF_JSON_HH qpdf/JSON.hh REQUIRED)
  file(READ "${VELMORA_QPDF_JSON_HH}" velmora_json_hh)
  string(REPLACE "virtual ~JSON_array() = default;" "virtual ~JSON_array() {}" velmora_json_hh "${velmora_json_hh}")
  # Written through configure_file so that an unchanged copy keeps its time stamp and a
  # new configure run rebuilds nothing.
  file(WRITE "${CMAKE_BINARY_DIR}/clang-compat/JSON.hh.new" "${velmora_json_hh}")
  configure_file("${CMAKE_BINARY_DIR}/clang-compat/JSON.hh.new" "${CMAKE_BINARY_DIR}/clang-compat/qpdf/JSON.hh" COPYONLY)
  include_directories(BEFORE "${CMAKE_BINARY_DIR}/clang-compat")
endif()
