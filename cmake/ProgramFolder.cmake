# Lays out the data files in the program folder. A file that is already there is
# left alone, so a rebuild never overwrites names or settings the user changed.
add_custom_target(program_data ALL
  COMMAND ${CMAKE_COMMAND} -DSRC=${CMAKE_SOURCE_DIR}/data -DDST=${NAREKON_PROGRAM_DIR}
          -P ${CMAKE_SOURCE_DIR}/cmake/CopyMissing.cmake
  COMMENT "Laying out the program folder ${NAREKON_PROGRAM_DIR}")

function(narekon_program_executable target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${NAREKON_PROGRAM_DIR}")
  add_dependencies(${target} program_data)
endfunction()
