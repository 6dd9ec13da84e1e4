# Fuzzes from the seeds and the shipped file in a fresh corpus folder: a fixed number of
# inputs from a fixed seed.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(COPY ${SEEDS}/ ${SHIPPED} DESTINATION ${WORK})
execute_process(COMMAND ${FUZZER} -runs=200000 -seed=1 -max_len=65536 ${WORK} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "${FUZZER} failed under the fuzzer (exit ${rc})")
endif()
