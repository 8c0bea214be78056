# What the desktop learns at install: the ZEB file type (by its ending and its first bytes), the
# desktop entry that opens ZEB, PSF and BDF files, the thumbnailer, and the AppStream metainfo.

set(stage ${CMAKE_CURRENT_BINARY_DIR}/desktop)
set(share ${CMAKE_INSTALL_DATADIR})

# The entry and the thumbnailer name the programs by their full path, as a file manager may not
# search the user's PATH; `cmake --install --prefix` settles the folder only when it runs.
install(CODE "
  set(ZEB_BINDIR \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
  foreach(name zebedit.desktop zebedit.thumbnailer)
    configure_file(\"${CMAKE_CURRENT_SOURCE_DIR}/resources/\${name}.in\" \"${stage}/\${name}\"
                   @ONLY)
  endforeach()
")
install(FILES ${stage}/zebedit.desktop DESTINATION ${share}/applications)
install(FILES ${stage}/zebedit.thumbnailer DESTINATION ${share}/thumbnailers)
install(FILES resources/zebedit-mime.xml DESTINATION ${share}/mime/packages RENAME zebedit.xml)
install(FILES resources/org.example.zebfont.zebedit.metainfo.xml DESTINATION ${share}/metainfo)

# Installed for use, not staged for a package (whose own scripts do this), the desktop's caches
# take the new type and entry in at once.
install(CODE "
  if(\"\$ENV{DESTDIR}\" STREQUAL \"\")
    find_program(ZEB_UPDATE_MIME update-mime-database)
    find_program(ZEB_UPDATE_DESKTOP update-desktop-database)
    if(ZEB_UPDATE_MIME)
      execute_process(COMMAND \${ZEB_UPDATE_MIME} \"\${CMAKE_INSTALL_PREFIX}/${share}/mime\")
    endif()
    if(ZEB_UPDATE_DESKTOP)
      execute_process(COMMAND \${ZEB_UPDATE_DESKTOP}
                      \"\${CMAKE_INSTALL_PREFIX}/${share}/applications\")
    endif()
  endif()
")
