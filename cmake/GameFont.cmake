# The text's font, copied from the system's fonts into the data directory, the
# source tree, where the game and the tests find every asset (the page packs
# it from there too). Not searched below a cross build's root: it is the host's.
find_file(CC_FONT_FILE Quicksand-Bold.ttf PATHS /usr/share/fonts/truetype/quicksand
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(CC_FONT_COPY ${CMAKE_SOURCE_DIR}/assets/fonts/Quicksand-Bold.ttf)
add_custom_command(OUTPUT ${CC_FONT_COPY}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CC_FONT_FILE} ${CC_FONT_COPY}
  DEPENDS ${CC_FONT_FILE}
  COMMENT "Copying the font into the data directory"
  VERBATIM)
add_custom_target(font ALL DEPENDS ${CC_FONT_COPY})
