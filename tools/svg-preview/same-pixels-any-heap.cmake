# Rasterises every sprite twice, each run with its fresh and freed heap
# memory filled with another byte, and fails naming the sprites whose pixels
# differ: those the rasteriser draws from memory it never set.
#   cmake -DPREVIEW=svg-preview -DFOLDER=assets -P same-pixels-any-heap.cmake
if(NOT PREVIEW OR NOT FOLDER)
  message(FATAL_ERROR "usage: cmake -DPREVIEW=svg-preview -DFOLDER=assets -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

# The uninitialised reads found so far show at some sizes and not at others.
set(sides 64 128 256 512 1024)
foreach(byte 85 170)
  # glibc's malloc reads MALLOC_PERTURB_; AddressSanitizer's, in the sanitizer
  # build, its own fill byte (and by default fills only the first 4 KiB).
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env MALLOC_PERTURB_=${byte}
      "ASAN_OPTIONS=$ENV{ASAN_OPTIONS}:malloc_fill_byte=${byte}:max_malloc_fill_size=16777216"
      ${PREVIEW} --digests ${FOLDER} ${sides}
    OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${PREVIEW} --digests ${FOLDER} failed (${status}):\n${err}")
  endif()
  string(STRIP "${out}" out)
  string(REPLACE "\n" ";" digests_${byte} "${out}")
endforeach()

list(LENGTH digests_85 count)
list(LENGTH digests_170 count_again)
if(NOT count EQUAL count_again OR count EQUAL 0)
  message(FATAL_ERROR "the two runs rasterised ${count} and ${count_again} pictures")
endif()
set(differ "")
foreach(line IN ZIP_LISTS digests_85 digests_170)
  if(NOT line_0 STREQUAL line_1)
    # "digest WxH file": the file and the size are the same on both sides.
    string(REGEX REPLACE "^[0-9a-f]+ " "" what "${line_0}")
    list(APPEND differ "${what}")
  endif()
endforeach()
if(differ)
  list(JOIN differ "\n  " listed)
  message(FATAL_ERROR "sprites rasterised differently under two heaps (size and file):\n  ${listed}")
endif()
message(STATUS "${count} rasterisations the same under both heaps")
