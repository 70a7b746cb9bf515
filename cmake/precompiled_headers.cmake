# Shared precompiled headers. nlohmann/json is parsed by most C++ files here, and parsing it is a
# large part of such a file's compile time at -O2. Each kind of target gets one precompiled
# header, built once by a small holder target and reused by every target of that kind, instead of
# once per target.
#
#   zumbra_precompiled_headers(<target> <kind>)
#     kinds: `json` (the libraries)
#
# GCC's precompiled header of these is over 100 MB, and loading it costs a file about as much as
# parsing a few small headers: only the files that reach nlohmann/json through their own includes
# use it; the others compile as before. The files are sorted when CMake configures: one that
# starts or stops including JSON later still builds right, only without the saving until then.
#
# GCC uses a precompiled header only when the code-generation flags match the ones it was built
# with; CMake passes -Winvalid-pch, so a mismatch fails a -Werror build instead of silently
# parsing everything again. clang cannot read GCC's headers: clang-tidy reads the compile
# commands through scripts/tidy-database.
#
# Off by default: with the header, GCC 12 at -O2 inlines std::string differently and reports a
# false -Warray-bounds in http/dispatcher.cpp, which fails the warnings-as-errors build of
# `make test`. Configure with -DZUMBRA_PRECOMPILED_HEADERS=ON for a faster local build (ccache,
# for one, caches such files only with extra settings).
option(ZUMBRA_PRECOMPILED_HEADERS "Share precompiled third-party headers between targets" OFF)

find_package(nlohmann_json 3.11 REQUIRED)

set(zumbra_pch_json_headers
  <nlohmann/json.hpp>
  <algorithm> <chrono> <cstdint> <functional> <map> <memory> <optional> <string>
  <string_view> <utility> <vector>)
set(zumbra_pch_json_links nlohmann_json::nlohmann_json)
# Where the project's quoted includes resolve, besides the including file's own folder.
set(zumbra_pch_include_roots
  "${CMAKE_SOURCE_DIR}/service/src" "${CMAKE_SOURCE_DIR}/service/tests" "${CMAKE_SOURCE_DIR}/shell")

# Sets <out> to TRUE when <file> includes nlohmann/json, itself or through the project's headers.
function(zumbra_reaches_json file out)
  set(pending "${file}")
  set(seen "")
  while(pending)
    list(POP_FRONT pending current)
    list(APPEND seen "${current}")
    file(STRINGS "${current}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS includes)
      if(line MATCHES "<nlohmann/json")
        set(${out} TRUE PARENT_SCOPE)
        return()
      endif()
      if(NOT line MATCHES "\"([^\"]+)\"")
        continue()
      endif()
      get_filename_component(folder "${current}" DIRECTORY)
      foreach(root IN ITEMS "${folder}" ${zumbra_pch_include_roots})
        if(EXISTS "${root}/${CMAKE_MATCH_1}")
          get_filename_component(header "${root}/${CMAKE_MATCH_1}" ABSOLUTE)
          if(NOT header IN_LIST seen AND NOT header IN_LIST pending)
            list(APPEND pending "${header}")
          endif()
          break()
        endif()
      endforeach()
    endforeach()
  endwhile()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

function(zumbra_precompiled_headers target kind)
  if(NOT ZUMBRA_PRECOMPILED_HEADERS)
    return()
  endif()
  if(NOT DEFINED zumbra_pch_${kind}_headers)
    message(FATAL_ERROR "zumbra_precompiled_headers: no kind `${kind}` (json)")
  endif()
  set(holder zumbra_pch_${kind})
  if(NOT TARGET ${holder})
    # The holder compiles the header and one empty file; it is never linked.
    set(empty "${CMAKE_BINARY_DIR}/pch/${holder}.cpp")
    file(CONFIGURE OUTPUT "${empty}" CONTENT "// Holds the shared precompiled header.\n")
    add_library(${holder} OBJECT "${empty}")
    target_link_libraries(${holder} PRIVATE ${zumbra_pch_${kind}_links})
    target_precompile_headers(${holder} PRIVATE ${zumbra_pch_${kind}_headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${holder})

  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  foreach(source IN LISTS sources)
    get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${source_dir}")
    set(reaches FALSE)
    if(EXISTS "${path}") # generated sources do not exist yet, and need no JSON
      zumbra_reaches_json("${path}" reaches)
    endif()
    if(NOT reaches)
      set_source_files_properties("${source}" TARGET_DIRECTORY ${target}
        PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
    endif()
  endforeach()
endfunction()
