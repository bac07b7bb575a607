# The game as WebAssembly for a browser tab (emcmake cmake ...): sweetsipcorner.js and
# sweetsipcorner.wasm, loaded by the page in web/ (scripts/build_web.sh puts the site together).
#
# ASYNCIFY lets the game's blocking code (a read, a pause, a sleep) wait on the page's promises.
# Calls through function pointers stay instrumented, since the console reaches its machine
# through a table of them. The program is a factory (createSweetsip) so the page can start a
# fresh game in the same terminal, and EXIT_RUNTIME lets the page see the end of a game. The game
# reads no files: it is built without emscripten's file system, and browser_library.js hands
# what printf writes to the frame.
target_link_options(sweetsipcorner PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1
  -sEXPORT_NAME=createSweetsip
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  --js-library=${PROJECT_SOURCE_DIR}/src/terminal/browser_library.js
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=[]
)
set_property(TARGET sweetsipcorner APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/terminal/browser_library.js)

# A smaller download starts the game sooner, and the game spends its time waiting for the
# player: code for size rather than speed, in the compiler and in the optimizer of the linked
# module, and emscripten's small allocator (the game allocates little, and never much at once).
target_compile_options(sweetsip PRIVATE -Oz)
target_compile_options(sweetsipcorner PRIVATE -Oz)
target_link_options(sweetsipcorner PRIVATE -Oz -sMALLOC=emmalloc)
