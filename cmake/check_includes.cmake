cmake_minimum_required(VERSION 3.25)
# Fails when a game subsystem includes a header of a subsystem it does not depend on.
#   cmake -DSUBSYSTEM=wardrobe -DDIR=<src>/wardrobe "-DALLOWED=wardrobe;state" "-DKNOWN=state;wardrobe;..."
#         -DSTAMP=<file> -P check_includes.cmake
# KNOWN names every game subsystem folder; includes of any other folder (platform/, a system header) are
# not this check's business.
file(GLOB_RECURSE files "${DIR}/*.h" "${DIR}/*.cpp")
set(faults)
foreach(f ${files})
  file(STRINGS "${f}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"[a-z_]+/")
  foreach(line ${lines})
    string(REGEX MATCH "\"([a-z_]+)/" _ "${line}")
    set(folder "${CMAKE_MATCH_1}")
    if(folder IN_LIST KNOWN AND NOT folder IN_LIST ALLOWED)
      file(RELATIVE_PATH rel "${DIR}/.." "${f}")
      string(STRIP "${line}" line)
      list(APPEND faults "  ${rel}: ${line}")
    endif()
  endforeach()
endforeach()
if(faults)
  list(JOIN faults "\n" text)
  string(REPLACE ";" ", " allowedText "${ALLOWED}")
  message(FATAL_ERROR "The ${SUBSYSTEM} subsystem may include only ${allowedText} (and platform/):\n${text}\n"
                      "Reach a later subsystem through an interface this one owns (as ads/reward_step.h "
                      "does for the rewards), or declare the dependency in CMakeLists.txt if it goes the "
                      "right way.")
endif()
file(WRITE "${STAMP}" "")
