# `cmake --install build --prefix PREFIX`: the word processor, its platform library, the plug-in
# registered for every user of that prefix, the shared files, and the desktop entry, icon and file type
# that let a file manager open a project in tamblor.
include(GNUInstallDirs)

set(TAMBLOR_LIB_DIR ${CMAKE_INSTALL_LIBDIR}/tamblor)
set_target_properties(tamblor PROPERTIES INSTALL_RPATH "$ORIGIN/../${TAMBLOR_LIB_DIR}")
set_target_properties(tamblor_platform PROPERTIES INSTALL_RPATH "$ORIGIN")
install(TARGETS tamblor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(TARGETS tamblor_platform LIBRARY DESTINATION ${TAMBLOR_LIB_DIR} NAMELINK_SKIP)
if(TARGET kestrova)
    set_target_properties(kestrova PROPERTIES INSTALL_RPATH "$ORIGIN/..")
    install(TARGETS kestrova LIBRARY DESTINATION ${TAMBLOR_LIB_DIR}/addins)
endif()

# The sample project, the outline report template and the sample's source text.
install(DIRECTORY ${CMAKE_BINARY_DIR}/share/Vellicor DESTINATION ${CMAKE_INSTALL_DATADIR})
install(FILES resources/sample/manual.txt DESTINATION ${CMAKE_INSTALL_DATADIR}/tamblor/sample)

install(FILES resources/desktop/tamblor.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES resources/images/48px/00-logo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME tamblor.svg)
install(FILES resources/desktop/tamblor-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tamblor.xml)

# Registering runs the installed program on the installed plug-in, so the list names the installed
# path; a staged install (DESTDIR) leaves that to the package's own post-install step.
if(TARGET kestrova)
    set(BINDIR ${CMAKE_INSTALL_BINDIR})
    set(ADDINDIR ${TAMBLOR_LIB_DIR}/addins)
    set(DATADIR ${CMAKE_INSTALL_DATADIR})
    string(CONFIGURE [[
        if(NOT "$ENV{DESTDIR}" STREQUAL "")
            message(STATUS "Staged install: register the plug-in after unpacking (tamblor --register --all-users)")
        else()
            set(prefix "${CMAKE_INSTALL_PREFIX}")
            execute_process(COMMAND "${prefix}/@BINDIR@/tamblor" --register --all-users
                                    "${prefix}/@ADDINDIR@/kestrova.so"
                            RESULT_VARIABLE rc)
            if(NOT rc EQUAL 0)
                message(WARNING "Registering the Tamblor plug-in failed (${rc})")
            endif()
            find_program(update_mime update-mime-database)
            if(update_mime)
                execute_process(COMMAND ${update_mime} "${prefix}/@DATADIR@/mime" OUTPUT_QUIET ERROR_QUIET)
            endif()
            find_program(update_desktop update-desktop-database)
            if(update_desktop)
                execute_process(COMMAND ${update_desktop} "${prefix}/@DATADIR@/applications" OUTPUT_QUIET ERROR_QUIET)
            endif()
        endif()
    ]] register_code @ONLY)
    install(CODE "${register_code}")
endif()
