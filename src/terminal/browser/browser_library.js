// The C library's writes in a browser tab, for a game built without emscripten's file system
// (linked with --js-library by cmake/browser.cmake). Once the console has started, what printf
// sends to stdout goes into the frame with std::cout's text, byte for byte and in order (the
// game's sweetsipPrinted), rather than to the page a line at a time; before that (--help) and on
// stderr, text reaches the page's print and printErr line by line.
#if FILESYSTEM == 0
mergeInto(LibraryManager.library, {
  fd_write__deps: ['$SYSCALLS', '$flush_NO_FILESYSTEM'],
  fd_write: function(fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++, iov += 8) {
      var bytes = HEAP32[iov >> 2];
      var count = HEAP32[(iov + 4) >> 2];
      if (fd === 1 && Module.printfToFrame) {
        _sweetsipPrinted(bytes, count);
      } else {
        for (var j = 0; j < count; j++) SYSCALLS.printChar(fd, HEAPU8[bytes + j]);
      }
      written += count;
    }
    HEAP32[pnum >> 2] = written;
    return 0;
  },
});
#endif
