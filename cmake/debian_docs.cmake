# The two documents every Debian package carries in /usr/share/doc/<package>, written from the
# project's own LICENSE and NEWS.md so that each text has one source. Both are written when
# CMake configures, and again whenever LICENSE or NEWS.md changes.

# The copyright file in Debian's machine-readable format: the copyright line of LICENSE, and
# its permission and disclaimer as the licence text. Debian's name for the MIT text is Expat.
function(sweetsip_debian_copyright license output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${license})
  file(STRINGS ${license} lines)
  set(holder "")
  set(text "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^Copyright \\(c\\) (.+)$")
      set(holder "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^Permission" OR NOT text STREQUAL "")
      if(line STREQUAL "")
        string(APPEND text " .\n")  # an empty line of a field's text
      else()
        string(APPEND text " ${line}\n")
      endif()
    endif()
  endforeach()
  if(holder STREQUAL "" OR text STREQUAL "")
    message(FATAL_ERROR "${license} has no copyright line or no permission text")
  endif()
  file(WRITE ${output}
    "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
    "Upstream-Name: ${PROJECT_NAME}\n"
    "\n"
    "Files: *\n"
    "Copyright: ${holder}\n"
    "License: Expat\n"
    "${text}")
endfunction()

# Debian's changelog format, which Debian's tools read from changelog.gz: one entry for every
# "## <version> (<yyyy-mm-dd>)" heading of NEWS.md, its lines indented under the entry ("- "
# items become "* " items), signed by the maintainer on the release's date.
function(sweetsip_debian_changelog news package maintainer output)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
  file(STRINGS ${news} lines)
  set(changelog "")
  set(signature "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([^ ]+) \\(([0-9]+)-([0-9]+)-([0-9]+)\\)$")
      string(APPEND changelog "${signature}")
      set(version ${CMAKE_MATCH_1})
      rfc2822_date(date ${CMAKE_MATCH_2} ${CMAKE_MATCH_3} ${CMAKE_MATCH_4})
      string(APPEND changelog "${package} (${version}) unstable; urgency=medium\n\n")
      set(signature "\n -- ${maintainer}  ${date}\n\n")
    elseif(signature STREQUAL "" OR line MATCHES "^#")
      # Lines before the first release, and other headings, are not part of an entry.
    elseif(line MATCHES "^- (.*)$")
      string(APPEND changelog "  * ${CMAKE_MATCH_1}\n")
    elseif(line MATCHES "^ +(.*)$")
      string(APPEND changelog "    ${CMAKE_MATCH_1}\n")
    elseif(NOT line STREQUAL "")
      string(APPEND changelog "  ${line}\n")
    endif()
  endforeach()
  if(signature STREQUAL "")
    message(FATAL_ERROR "${news} has no \"## <version> (<yyyy-mm-dd>)\" heading")
  endif()
  string(APPEND changelog "${signature}")
  string(REGEX REPLACE "\n\n$" "\n" changelog "${changelog}")
  file(WRITE ${output} "${changelog}")
endfunction()

# Midnight UTC of a day, written as Debian's changelog writes dates ("Wed, 16 Dec 2026
# 00:00:00 +0000"). The weekday is Sakamoto's: 0 is Sunday.
function(rfc2822_date result year month day)
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(month_offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR month_index "${month} - 1")
  list(GET month_offsets ${month_index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${year} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${month_index} month_name)
  math(EXPR day_number "${day}")  # without a leading zero
  set(${result} "${weekday_name}, ${day_number} ${month_name} ${year} 00:00:00 +0000" PARENT_SCOPE)
endfunction()
