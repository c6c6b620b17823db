# The game: the frame, the stages, the services and the effects, its list of
# component types and its process state, over the engine and nothing else
# (never the runner or a back end: the program puts those together).
cc_library(cc_game TREES frame stages services effects DIRS game EXCLUDE "/game/main\\.cpp$"
  LINKS cc_engine)
