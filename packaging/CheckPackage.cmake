# The test "package": makes the Debian package from the build folder BUILD_DIR
# into WORK_DIR and checks that its control file declares the shared libraries
# the programs need and that it holds both programs, the desktop entry and the
# icon.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
execute_process(COMMAND ${CPACK} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK_DIR}
                RESULT_VARIABLE status OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cpack failed:\n${output}")
endif()
file(GLOB packages ${WORK_DIR}/*.deb)
list(LENGTH packages count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one .deb in ${WORK_DIR}, found: ${packages}")
endif()

execute_process(COMMAND dpkg-deb -f ${packages} Package Architecture Depends OUTPUT_VARIABLE control
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -f failed on ${packages}")
endif()
message(STATUS "control:\n${control}")
# The libraries of Qt's widgets, GSL and the C++ runtime, each as Debian names
# its package (libgsl27, libqt6widgets6, ...): whatever the versions, the names
# start so.
foreach(needed "Package: muraxo" "libqt6widgets6" "libqt6gui6" "libqt6core6" "libgsl" "libstdc\\+\\+6" "libc6")
  if(NOT control MATCHES "${needed}")
    message(FATAL_ERROR "the control file lacks ${needed}:\n${control}")
  endif()
endforeach()

execute_process(COMMAND dpkg-deb -c ${packages} OUTPUT_VARIABLE contents RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dpkg-deb -c failed on ${packages}")
endif()
foreach(path "./usr/bin/muraxo\n" "./usr/bin/muraxo-cli\n" "./usr/share/applications/muraxo.desktop\n"
             "./usr/share/icons/hicolor/scalable/apps/muraxo.svg\n")
  string(FIND "${contents}" "${path}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the package lacks ${path}contents:\n${contents}")
  endif()
endforeach()
# Nothing of the build's own: no tests, benchmarks or static libraries.
if(contents MATCHES "test_|bench_|\\.a\n")
  message(FATAL_ERROR "the package holds build files:\n${contents}")
endif()
