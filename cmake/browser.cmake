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
  --js-library=${PROJECT_SOURCE_DIR}/src/terminal/browser/browser_library.js
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=[]
)
set_property(TARGET sweetsipcorner APPEND PROPERTY LINK_DEPENDS ${PROJECT_SOURCE_DIR}/src/terminal/browser/browser_library.js)

# The levers below make the download smaller, which starts the game sooner. Each can be left out
# (scripts/benchmark_web.py --levers builds without each in turn to show what it saves).
set(SWEETSIP_WEB_WITHOUT "" CACHE STRING "Size levers of the browser build to leave out: filesystem, Oz, emmalloc, asyncify-remove")

if(NOT "filesystem" IN_LIST SWEETSIP_WEB_WITHOUT)
  target_link_options(sweetsipcorner PRIVATE -sFILESYSTEM=0)
else()
  target_link_options(sweetsipcorner PRIVATE -sFORCE_FILESYSTEM=1)
endif()

# ASYNCIFY instruments every function that makes a call through a pointer, since the callee
# might wait; most of those are in the C and C++ libraries and can never be on the stack while
# the game waits. browser_never_waits.txt names them, and they are left as they are (a third of
# the module): text output (num_put, printf's internals: writing to the frame never waits), the
# wide-character, money, time, message and conversion facets of the streams (the game reads
# and writes plain char), the locale itself, number parsing inside the C library, operator new
# (whose only call through a pointer is a new-handler, and the game sets none) and the type
# information behind dynamic_cast. A name here that could be on the stack at a wait would break
# that wait: the browser tests play every kind of wait.
if(NOT "asyncify-remove" IN_LIST SWEETSIP_WEB_WITHOUT)
  target_link_options(sweetsipcorner PRIVATE -sASYNCIFY_REMOVE=@${CMAKE_CURRENT_LIST_DIR}/browser_never_waits.txt)
  set_property(TARGET sweetsipcorner APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/browser_never_waits.txt)
endif()

# The game spends its time waiting for the player: code for size rather than speed, in the
# compiler and in the optimizer of the linked module.
if(NOT "Oz" IN_LIST SWEETSIP_WEB_WITHOUT)
  target_compile_options(sweetsip PRIVATE -Oz)
  target_compile_options(sweetsipcorner PRIVATE -Oz)
  target_link_options(sweetsipcorner PRIVATE -Oz)
endif()
# Emscripten's small allocator: the game allocates little, and never much at once.
if(NOT "emmalloc" IN_LIST SWEETSIP_WEB_WITHOUT)
  target_link_options(sweetsipcorner PRIVATE -sMALLOC=emmalloc)
endif()
