# Third-party libraries as imported interface targets, so each of our libraries names
# only what it may use: the PDF layer no wx at all, the core wxBase only.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

pkg_check_modules(QPDF REQUIRED IMPORTED_TARGET libqpdf)
pkg_check_modules(TIFF REQUIRED IMPORTED_TARGET libtiff-4)
pkg_check_modules(PNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(GIF REQUIRED IMPORTED_TARGET libgif)
pkg_check_modules(OPENJP2 REQUIRED IMPORTED_TARGET libopenjp2)
pkg_check_modules(JPEG REQUIRED IMPORTED_TARGET libjpeg)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz harfbuzz-subset)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(SODIUM REQUIRED IMPORTED_TARGET libsodium)
pkg_check_modules(GIO REQUIRED IMPORTED_TARGET gio-2.0 gio-unix-2.0)
# Project files are registry hives, read and written through hivex.
pkg_check_modules(HIVEX REQUIRED IMPORTED_TARGET hivex)
# The windows close the toolkit's own dialogs (message boxes) after a termination signal.
pkg_check_modules(GTK3 REQUIRED IMPORTED_TARGET gtk+-3.0)
# Notification-area icons as StatusNotifierItems (KDE, GNOME's extension, Wayland panels).
pkg_check_modules(APPINDICATOR REQUIRED IMPORTED_TARGET ayatana-appindicator3-0.1)

add_library(velmora::pdfdeps INTERFACE IMPORTED)
target_link_libraries(velmora::pdfdeps INTERFACE
  PkgConfig::QPDF PkgConfig::TIFF PkgConfig::PNG PkgConfig::GIF PkgConfig::OPENJP2
  PkgConfig::JPEG PkgConfig::ZLIB PkgConfig::FONTCONFIG PkgConfig::FREETYPE
  PkgConfig::HARFBUZZ Threads::Threads)
# The allocator: merging a big source lets go of its parsed objects again and again, a
# few hundred thousand small C++ objects of qpdf each time, and the C library's allocator
# spent four tenths of such a merge sorting those blocks. mimalloc serves C++'s new and
# delete there; malloc and free stay the C library's, where mimalloc cost memory and time
# (the toolkit's threads, large image buffers) and bought nothing.
# The dynamic loader binds every symbol to the first library that defines it, in the
# order of the program's needed list: the C library listed before mimalloc keeps malloc,
# free and realloc; mimalloc listed before libstdc++ (the compiler driver puts it last)
# takes every operator new and delete of the process, since libstdc++, qpdf and wx call
# them through their own symbol tables. So each block is freed by the allocator that
# made it. A check after each link keeps that order (cmake/AllocatorOrder.cmake).
# It is linked into the programs only (velmora_program_allocator), never into a library
# whose users choose their own. Sanitizer builds keep their own.
if(VELMORA_SANITIZE OR VELMORA_FUZZ)
  set(velmora_mimalloc_default OFF)
else()
  set(velmora_mimalloc_default ON)
endif()
option(VELMORA_MIMALLOC "Link mimalloc into the programs for C++'s new and delete" ${velmora_mimalloc_default})
if(VELMORA_MIMALLOC)
  find_package(mimalloc CONFIG REQUIRED)
endif()
function(velmora_program_allocator)
  if(VELMORA_MIMALLOC)
    # The settings are compiled once, for every program that takes them.
    if(NOT TARGET velmora_program_allocator_settings)
      add_library(velmora_program_allocator_settings OBJECT ${PROJECT_SOURCE_DIR}/src/app/ProgramAllocator.cpp)
      target_link_libraries(velmora_program_allocator_settings PRIVATE velmora_pdf mimalloc)
    endif()
    foreach(program IN LISTS ARGN)
      # The C library first, then mimalloc. The C library is named to the linker itself:
      # the compiler driver moves a plain -lc to the end of the line. mimalloc's settings,
      # made as the program starts, call it, which keeps it among the libraries a program
      # linked as needed loads.
      target_link_libraries(${program} PRIVATE "-Wl,--push-state,--no-as-needed,-lc,--pop-state" mimalloc)
      # The settings hand the PDF layer its release hook.
      target_link_libraries(${program} PRIVATE velmora_pdf velmora_program_allocator_settings)
      add_custom_command(TARGET ${program} POST_BUILD
        COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DPROGRAM=$<TARGET_FILE:${program}>
                -P ${PROJECT_SOURCE_DIR}/cmake/AllocatorOrder.cmake
        VERBATIM)
    endforeach()
  endif()
endfunction()
# Our code uses std::shared_ptr throughout; qpdf's old PointerHolder stays out.
target_compile_definitions(velmora::pdfdeps INTERFACE POINTERHOLDER_TRANSITION=4)

add_library(velmora::platformdeps INTERFACE IMPORTED)
target_link_libraries(velmora::platformdeps INTERFACE PkgConfig::SODIUM PkgConfig::GIO PkgConfig::HIVEX
  Threads::Threads)

# wxWidgets through wx-config: one target for wxBase, one for the GUI libraries.
find_program(WX_CONFIG wx-config REQUIRED)
function(velmora_wx_target name libs)
  execute_process(COMMAND ${WX_CONFIG} --cxxflags ${libs} OUTPUT_VARIABLE cxxflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND ${WX_CONFIG} --libs ${libs} OUTPUT_VARIABLE ldflags
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
  separate_arguments(cxxflags UNIX_COMMAND "${cxxflags}")
  separate_arguments(ldflags UNIX_COMMAND "${ldflags}")
  set(includes "")
  set(defines "")
  set(other "")
  foreach(f IN LISTS cxxflags)
    if(f MATCHES "^-I(.*)")
      list(APPEND includes "${CMAKE_MATCH_1}")
    elseif(f STREQUAL "-DwxUSE_GUI=0")
      # Set privately on the headless core only (see CMakeLists.txt), so that it
      # does not reach the GUI code that links the core.
    elseif(f MATCHES "^-D(.*)")
      list(APPEND defines "${CMAKE_MATCH_1}")
    else()
      list(APPEND other "${f}")
    endif()
  endforeach()
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${includes})
  target_compile_definitions(${name} INTERFACE ${defines})
  target_compile_options(${name} INTERFACE ${other})
  target_link_libraries(${name} INTERFACE ${ldflags})
endfunction()
velmora_wx_target(velmora::wxbase "base")
velmora_wx_target(velmora::wxgui "std,aui,richtext")
