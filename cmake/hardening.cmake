# Release builds get the hardening a distribution builds its packages with. On Linux that is
# what Debian's dpkg-buildflags gives with hardening=+all (a stack protector, fortified libc
# calls, format checks, a read-only relocation table bound at start-up, a position-independent
# executable), with the stack-clash and control-flow protection of Debian's next release. The
# sanitizer and fuzzing builds are left as they are: their run-time checks cover the same
# ground, and fortified calls would hide writes from AddressSanitizer.
if(SWEETSIP_SANITIZE OR SWEETSIP_FUZZ OR MSVC)
  return()
endif()
set(hardened "$<CONFIG:Release>")  # a generator expression: true in a Release build

if(CMAKE_SYSTEM_NAME STREQUAL "Linux")
  # -fPIE rather than CMake's position-independent code, which compiles the game's library with
  # -fPIC: that would keep the compiler from inlining across its functions.
  add_compile_options(
    "$<${hardened}:-fPIE;-fstack-protector-strong;-fstack-clash-protection;-Wformat;-Werror=format-security>"
    # A compiler that fortifies by default would otherwise warn that the macro is redefined.
    "$<${hardened}:-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    add_compile_options("$<${hardened}:-fcf-protection>")
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64)$")
    add_compile_options("$<${hardened}:-mbranch-protection=standard>")
  endif()
  add_link_options("$<${hardened}:-pie;-Wl,-z,relro;-Wl,-z,now>")
elseif(MINGW)
  # What mingw-w64 offers of the same: the stack protector, whose library is linked in with
  # the rest (ASLR and DEP are on by default).
  add_compile_options("$<${hardened}:-fstack-protector-strong>")
  add_link_options("$<${hardened}:-fstack-protector-strong>")
endif()
