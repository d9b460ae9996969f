# Runs the one-way check over a copy of the library's sources with a later
# include, a later call and a later call inside a comment planted, and fails
# unless it names exactly the first two.
# Usage: cmake -DSCRIPT=areas_one_way.sh -DSRC=src -DWORK=dir -P planted_violation.cmake
file(REMOVE_RECURSE "${WORK}")
file(COPY "${SRC}/" DESTINATION "${WORK}")
file(APPEND "${WORK}/collision/world.c" "#include \"gameplay/gameplay.h\"\n")
file(APPEND "${WORK}/map/faces.c" "/* zvk_weapon_tick(world, ps, rules, 8) would be later */\n")
file(APPEND "${WORK}/movement/pmove.c" "static void planted(void) { zvk_gp_step(0, 0, 0, 0); }\n")
execute_process(COMMAND sh "${SCRIPT}" "${WORK}" RESULT_VARIABLE status OUTPUT_VARIABLE found)
file(REMOVE_RECURSE "${WORK}")
set(expected "collision/world.c includes gameplay/gameplay.h\nmovement/pmove.c calls zvk_gp_step\n")
if(NOT status EQUAL 1 OR NOT found STREQUAL expected)
  message(FATAL_ERROR "the check gave ${status} and\n${found}\ninstead of 1 and\n${expected}")
endif()
