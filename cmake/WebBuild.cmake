# The browser build: exceptions on (a bad answer must not stop the game),
# coroutines through WebAssembly tail calls, and a page around the game.
