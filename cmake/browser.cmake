# The game as WebAssembly for a browser tab (emcmake cmake ...): sweetsipcorner.js and
# sweetsipcorner.wasm, loaded by the page in web/ (scripts/build_web.sh puts the site together).
#
# ASYNCIFY lets the game's blocking code (a read, a pause, a sleep) wait on the page's promises.
# Calls through function pointers stay instrumented, since the console reaches its machine
# through a table of them. The program is a factory (createSweetsip) so the page can start a
# fresh game in the same terminal, and EXIT_RUNTIME lets the page see the end of a game.
target_link_options(sweetsipcorner PRIVATE
  -sASYNCIFY=1
  -sASYNCIFY_STACK_SIZE=65536
  -sMODULARIZE=1
  -sEXPORT_NAME=createSweetsip
  -sEXIT_RUNTIME=1
  -sENVIRONMENT=web
  -sFORCE_FILESYSTEM=1
  -sALLOW_MEMORY_GROWTH=1
  -sEXPORTED_RUNTIME_METHODS=[]
)
