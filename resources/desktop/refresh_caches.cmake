# Run by `cmake --install`: refreshes the MIME, desktop-entry and icon caches
# of the prefix, so that desktops know the new file types and icons at once.
# Each tool is used where it is installed. A staged install (DESTDIR) leaves
# this to the package's own triggers.
if(NOT "$ENV{DESTDIR}" STREQUAL "")
  return()
endif()
set(data "${OL_DATADIR}")
if(NOT IS_ABSOLUTE "${data}")
  set(data "${CMAKE_INSTALL_PREFIX}/${data}")
endif()

# refresh(tool folder [option ...]) runs "tool option ... folder".
function(refresh tool folder)
  string(MAKE_C_IDENTIFIER "${tool}" name)
  find_program(OL_${name} ${tool})
  if(NOT OL_${name})
    return()
  endif()
  message(STATUS "Refreshing: ${folder}")
  execute_process(COMMAND ${OL_${name}} ${ARGN} "${folder}" RESULT_VARIABLE failed)
  if(failed)
    message(WARNING "${tool} failed on ${folder}")
  endif()
endfunction()

refresh(update-mime-database "${data}/mime")
refresh(update-desktop-database "${data}/applications" -q)
refresh(gtk-update-icon-cache "${data}/icons/hicolor" -q -t -f)
