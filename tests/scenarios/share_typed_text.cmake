# What the player typed into the post editor is what is shared.
file(REMOVE_RECURSE ${WORK}/share-typed-text)
execute_process(COMMAND ${EXE} --headless --seed 7 --data-dir ${WORK}/share-typed-text
                        --script ${DIR}/share_typed_text.script
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "share_typed_text failed (${rc}): ${err}")
endif()
set(shared ${WORK}/share-typed-text/shares/share-1-facebook.json)
if(NOT EXISTS ${shared})
  message(FATAL_ERROR "nothing was shared to ${shared}")
endif()
file(READ ${shared} json)
string(JSON text GET "${json}" text)
if(NOT text STREQUAL "hello")
  message(FATAL_ERROR "the shared text is '${text}', not 'hello': ${json}")
endif()
