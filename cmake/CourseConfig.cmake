# The course this build packages: its identifier and asset key come from its configuration.
# Sets QUVERA_COURSE_DIR, QUVERA_APP_ID and QUVERA_ASSET_KEY (cache variables).
cmake_path(SET _default_course NORMALIZE "${CMAKE_CURRENT_LIST_DIR}/../course/demo")
set(QUVERA_COURSE_DIR "${_default_course}" CACHE PATH "Plain source of the bundled course")
file(STRINGS "${QUVERA_COURSE_DIR}/course.conf" _course_conf)
foreach(line IN LISTS _course_conf)
  if(line MATCHES "^([a-z_]+)=(.*)$")
    set(_course_${CMAKE_MATCH_1} "${CMAKE_MATCH_2}")
  endif()
endforeach()
set(QUVERA_APP_ID "${_course_app_id}" CACHE STRING "Application identifier of the bundled course")
set(QUVERA_ASSET_KEY "${_course_asset_key}" CACHE STRING "Key text of the packaged assets")

# Hands the key text to the one source file that reads it through a header in
# the build tree, so it never stands on a compiler command line.
function(quvera_key_header source outdir)
  string(REPLACE "\\" "\\\\" _key "${QUVERA_ASSET_KEY}")
  string(REPLACE "\"" "\\\"" _key "${_key}")
  file(CONFIGURE OUTPUT "${outdir}/AssetKeyText.h"
       CONTENT "#pragma once\n#define QUVERA_ASSET_KEY \"${_key}\"\n" @ONLY)
  file(CHMOD "${outdir}/AssetKeyText.h" PERMISSIONS OWNER_READ OWNER_WRITE)
  set_source_files_properties(${source} PROPERTIES INCLUDE_DIRECTORIES "${outdir}")
endfunction()
