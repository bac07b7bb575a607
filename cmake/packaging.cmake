# Installing and packaging the game. `cmake --install` puts the executable where Debian keeps
# games (<prefix>/games), the manual page in section 6, and the licence and the changelog in
# <prefix>/share/doc/sweetsipcorner; `cpack` turns the same install into a Debian package, or a
# zip of the executable and the licence on Windows.
include(GNUInstallDirs)

set(CPACK_PACKAGE_NAME sweetsipcorner)
set(CPACK_PACKAGE_VENDOR "Sweetsipcorner developers")
set(CPACK_PACKAGE_CONTACT "Sweetsipcorner developers <sweetsipcorner@example.org>"
    CACHE STRING "Maintainer named in the packages")

if(WIN32)
  install(TARGETS sweetsipcorner RUNTIME DESTINATION .)
  install(FILES LICENSE DESTINATION . RENAME LICENSE.txt)
else()
  set(SWEETSIP_INSTALL_GAMESDIR "games" CACHE STRING "Directory of the game executable, relative to the prefix")
  install(TARGETS sweetsipcorner RUNTIME DESTINATION ${SWEETSIP_INSTALL_GAMESDIR})
  # A stripped install (the package's) also drops the compiler's notes that stripping keeps, as
  # Debian's own packages do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SWEETSIP_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:sweetsipcorner>\"
        COMMAND_ERROR_IS_FATAL ANY)
    endif()")

  # The manual page and the changelog are installed compressed, as Debian's policy asks; -n
  # leaves the file's name and time out, so the same text always gives the same bytes.
  find_program(GZIP_PROGRAM gzip REQUIRED)
  function(sweetsip_compress source output)
    add_custom_command(OUTPUT ${output}
      COMMAND ${GZIP_PROGRAM} -9n -c ${source} > ${output}
      DEPENDS ${source}
      COMMENT "Compressing ${source}")
  endfunction()
  set(manual_page ${CMAKE_CURRENT_BINARY_DIR}/sweetsipcorner.6.gz)
  sweetsip_compress(${CMAKE_CURRENT_SOURCE_DIR}/doc/sweetsipcorner.6 ${manual_page})
  install(FILES ${manual_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

  include(${CMAKE_CURRENT_LIST_DIR}/debian_docs.cmake)
  sweetsip_debian_copyright(${CMAKE_CURRENT_SOURCE_DIR}/LICENSE ${CMAKE_CURRENT_BINARY_DIR}/copyright)
  sweetsip_debian_changelog(${CMAKE_CURRENT_SOURCE_DIR}/NEWS.md ${CPACK_PACKAGE_NAME} "${CPACK_PACKAGE_CONTACT}"
                            ${CMAKE_CURRENT_BINARY_DIR}/changelog)
  sweetsip_compress(${CMAKE_CURRENT_BINARY_DIR}/changelog ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
  install(FILES ${CMAKE_CURRENT_BINARY_DIR}/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DOCDIR})

  add_custom_target(compressed_documents ALL DEPENDS ${manual_page} ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz)
endif()

set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "lemonade-stand business game for the text terminal")
set(CPACK_PACKAGE_DESCRIPTION [[
Run a lemonade stand for as many days as you choose and end the last one
holding the money you set as your goal. Each day brings the weather, a
family to keep happy, the grocery prices, a random event and the day's
sales at the price you set. The game needs a terminal of 80 columns and
27 rows.]])
set(CPACK_STRIP_FILES ON)

if(WIN32)
  set(CPACK_GENERATOR ZIP)
  set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}-${PROJECT_VERSION}-windows-x64")
else()
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)  # Depends: from the libraries the game links (dpkg-shlibdeps)
  # A cross build is packaged for the machine it was built for, not the one that built it.
  if(CMAKE_CROSSCOMPILING AND CMAKE_SYSTEM_PROCESSOR STREQUAL "aarch64")
    set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE arm64)
  endif()
endif()

include(CPack)
