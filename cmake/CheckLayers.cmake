# Fails when a source folder includes a folder that does not come before it in
# the layer order: arrows point down only.
#
#   cmake -DSOURCE_DIR=<src> -DLAYERS=numeric;physics;... -P CheckLayers.cmake
#
# A folder includes itself and the folders before it in LAYERS. Every folder of
# SOURCE_DIR must appear in LAYERS; folders of LAYERS that do not exist yet are
# fine. Only quoted includes of the form "folder/..." are looked at.
if(NOT SOURCE_DIR OR NOT LAYERS)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=... -DLAYERS=a;b;c -P CheckLayers.cmake")
endif()

set(_problems "")
file(GLOB _folders LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
foreach(_folder ${_folders})
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${_folder})
    continue()
  endif()
  list(FIND LAYERS ${_folder} _rank)
  if(_rank LESS 0)
    string(APPEND _problems "src/${_folder}/ is not in the layer order; add it where it belongs\n")
    continue()
  endif()
  file(GLOB_RECURSE _files ${SOURCE_DIR}/${_folder}/*.h ${SOURCE_DIR}/${_folder}/*.cpp
       ${SOURCE_DIR}/${_folder}/*.def)
  foreach(_file ${_files})
    file(STRINGS ${_file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"/]+/")
    foreach(_line ${_includes})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"/]+)/.*$" "\\1" _target "${_line}")
      list(FIND LAYERS ${_target} _targetRank)
      if(_targetRank LESS 0 OR _targetRank GREATER _rank)
        file(RELATIVE_PATH _shown ${SOURCE_DIR}/.. ${_file})
        string(STRIP "${_line}" _line)
        string(APPEND _problems "${_shown}: ${_line} (${_folder} may include only folders before it)\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_problems)
  message(FATAL_ERROR "Includes against the layer order\n  ${LAYERS}\n${_problems}")
endif()
message(STATUS "layers: every include points down")
