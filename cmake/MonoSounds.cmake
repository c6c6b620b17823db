# Writes a mono copy of every sound in IN into OUT with SOX: the page's first
# load stays small. The effects are the same in both channels; the music
# loses only its slight width.
# cmake -DIN=dir -DOUT=dir -DSOX=path -P MonoSounds.cmake
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB sounds ${IN}/*.wav)
foreach(sound IN LISTS sounds)
  get_filename_component(name ${sound} NAME)
  execute_process(COMMAND ${SOX} ${sound} -c 1 ${OUT}/${name} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "sox could not make a mono copy of ${sound}")
  endif()
endforeach()
