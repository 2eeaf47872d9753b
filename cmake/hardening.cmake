# The hardening Debian builds its packages with (what dpkg-buildflags gives a
# Debian build): checked libc calls, a stack guard and a read-only GOT. Not
# with the sanitisers, whose own checks these get in the way of; the checked
# libc calls need an optimised build.
if(NOT ORVELANT_SANITIZE AND NOT EMSCRIPTEN)
  add_compile_options(-fstack-protector-strong)
  if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE")
    add_compile_options($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(-Wl,-z,relro,-z,now)
endif()
