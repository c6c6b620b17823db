# Encodes every WAV the generator wrote in IN as Ogg Vorbis into OUT with
# SOX: the game plays the Ogg files, a tenth of the size. Sounds named in
# STEREO (comma-separated) keep both channels; the rest, whose channels are
# the same, are encoded mono. QUALITY is Vorbis's 0..10 scale.
# cmake -DIN=dir -DOUT=dir -DSOX=path -DQUALITY=4 [-DSTEREO=music] -P OggSounds.cmake
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST)
foreach(var IN ITEMS IN OUT SOX QUALITY)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "OggSounds.cmake needs -D${var}=")
  endif()
endforeach()
string(REPLACE "," ";" STEREO "${STEREO}")
file(REMOVE_RECURSE ${OUT})
file(MAKE_DIRECTORY ${OUT})
file(GLOB sounds ${IN}/*.wav)
if(NOT sounds)
  message(FATAL_ERROR "No sounds to encode in ${IN}")
endif()
foreach(sound IN LISTS sounds)
  get_filename_component(name ${sound} NAME_WE)
  set(channels -c 1)
  if(name IN_LIST STEREO)
    set(channels)
  endif()
  # No comment: sox would otherwise write its own name into every file; -R
  # fixes the stream's serial, so a rebuild makes the same bytes and the
  # page's cache is renewed only when a sound changed.
  execute_process(COMMAND ${SOX} -R ${sound} --comment "" -C ${QUALITY} ${channels} ${OUT}/${name}.ogg
    RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "sox could not encode ${sound} as Ogg Vorbis")
  endif()
endforeach()
