# The Debian package "tellavo", made by CPack's DEB generator from this build tree (scripts/package):
# the programs under /usr/lib/tellavo with the package's marker beside them, the launcher as
# /usr/bin/tellavo and /usr/bin/sakrotu, the delivered files under /usr/share/tellavo, menu
# entries, icons in the usual sizes cut from the splash picture, AppStream metadata, manual pages,
# the copyright file and the changelog. Dependencies come from the shared libraries the programs
# link (dpkg-shlibdeps) and from the fonts and icon theme named below.

set(TELLAVO_MAINTAINER "Tellavo <destek@tellavo.com.tr>")
# The date of this version's changelog entry and AppStream release.
set(TELLAVO_RELEASE_DATE 2027-01-03)
set(TELLAVO_RELEASE_TIME "Sun, 03 Jan 2027 00:00:00 +0000")
set(tellavo_icon_sizes 16 22 24 32 48 64 128)

set(packaging_source ${PROJECT_SOURCE_DIR}/packaging)
set(packaging_build ${PROJECT_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${packaging_build})

# The packaged files are made only on request (target tellavo_package_files), so that a plain
# build needs neither ImageMagick nor gzip.
find_program(TELLAVO_CONVERT NAMES convert)
find_program(TELLAVO_GZIP NAMES gzip)

configure_file(${packaging_source}/tr.com.tellavo.Tellavo.metainfo.xml.in
    ${packaging_build}/tr.com.tellavo.Tellavo.metainfo.xml @ONLY)
configure_file(${packaging_source}/changelog.in ${packaging_build}/changelog @ONLY)
file(WRITE ${packaging_build}/package-installed
    "Installed by the tellavo package: updates come through the package manager.\n")
# The backup utility's command is the launcher under its own name.
file(CREATE_LINK tellavo ${packaging_build}/sakrotu SYMBOLIC)

# The program's own picture: the rounded tile of the splash picture, its corners made
# transparent, scaled to each size.
set(icon_master ${packaging_build}/icons/tellavo.png)
add_custom_command(
    OUTPUT ${icon_master}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_build}/icons
    COMMAND ${TELLAVO_CONVERT} ${PROJECT_SOURCE_DIR}/assets/splash.png -crop 81x81+40+70 +repage
            ( -size 81x81 xc:none -fill white -draw "roundrectangle 0,0 80,80 14,14" )
            -alpha set -compose DstIn -composite -strip
            -define png:exclude-chunks=date,time ${icon_master}
    DEPENDS ${PROJECT_SOURCE_DIR}/assets/splash.png
    COMMENT "Cutting the program icon from the splash picture"
    VERBATIM)
set(package_outputs ${icon_master})
foreach(size ${tellavo_icon_sizes})
    set(icon ${packaging_build}/icons/${size}x${size}/tellavo.png)
    add_custom_command(
        OUTPUT ${icon}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${packaging_build}/icons/${size}x${size}
        COMMAND ${TELLAVO_CONVERT} ${icon_master} -filter Lanczos -resize ${size}x${size} -strip
                -define png:exclude-chunks=date,time ${icon}
        DEPENDS ${icon_master}
        VERBATIM)
    list(APPEND package_outputs ${icon})
    install(FILES ${icon} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages and the changelog, compressed as Debian keeps them (no name or time stamp).
foreach(page tellavo.1 sakrotu.1)
    add_custom_command(
        OUTPUT ${packaging_build}/${page}.gz
        COMMAND sh -c "${TELLAVO_GZIP} -9nc '${packaging_source}/${page}' > '${page}.gz'"
        WORKING_DIRECTORY ${packaging_build}
        DEPENDS ${packaging_source}/${page}
        VERBATIM)
    list(APPEND package_outputs ${packaging_build}/${page}.gz)
    install(FILES ${packaging_build}/${page}.gz DESTINATION share/man/man1)
endforeach()
add_custom_command(
    OUTPUT ${packaging_build}/changelog.gz
    COMMAND sh -c "${TELLAVO_GZIP} -9nc changelog > changelog.gz"
    WORKING_DIRECTORY ${packaging_build}
    DEPENDS ${packaging_build}/changelog
    VERBATIM)
list(APPEND package_outputs ${packaging_build}/changelog.gz)

add_custom_target(tellavo_package_files DEPENDS ${package_outputs})

# The packaged programs resolve their symbols at start, so that their relocations are read-only.
foreach(program tellavo sakrotu tellavo-aktar)
    target_link_options(${program} PRIVATE LINKER:-z,relro LINKER:-z,now)
endforeach()
install(TARGETS tellavo sakrotu tellavo-aktar RUNTIME DESTINATION lib/tellavo)
install(FILES ${packaging_build}/package-installed DESTINATION lib/tellavo)
install(PROGRAMS ${packaging_source}/launcher.sh DESTINATION bin RENAME tellavo)
install(FILES ${packaging_build}/sakrotu DESTINATION bin)
install(FILES ${TELLAVO_EMPTY_DATABASE} ${PROJECT_BINARY_DIR}/delivered/Tellavo.ini
              ${PROJECT_BINARY_DIR}/delivered/back.jpg ${PROJECT_BINARY_DIR}/delivered/ses_kasa.wav
        DESTINATION share/tellavo)
install(FILES ${packaging_source}/tr.com.tellavo.Tellavo.desktop
              ${packaging_source}/tr.com.tellavo.Sakrotu.desktop
        DESTINATION share/applications)
install(FILES ${packaging_build}/tr.com.tellavo.Tellavo.metainfo.xml DESTINATION share/metainfo)
install(FILES ${packaging_source}/copyright ${packaging_build}/changelog.gz
        DESTINATION share/doc/tellavo)

# Packaging builds only what the package holds (scripts/package builds those targets first),
# never the tests and benchmarks.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tellavo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${TELLAVO_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "book-keeping for a small shop that sells on credit")
set(CPACK_PACKAGE_DESCRIPTION
"Tellavo keeps the books of a small shop that sells on credit: customers
and their accounts with running balances, credit sales and collections,
products with barcodes and stock, cash sales with receipts, a cash book,
suppliers, cheques and promissory notes, reminders and printed or exported
reports. Its user interface is Turkish. Sakrotu, its backup and restore
utility, comes with it.

Each user's books live in the program folder ~/Tellavo (or $TELLAVO_HOME),
made on the first start with an empty database.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://www.tellavo.com.tr)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The reports are laid out in DejaVu Sans; the command pictures come from the Oxygen icon theme;
# the toolkit's own Turkish texts (Evet, Hayır, İptal) come from its translations.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, oxygen-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
include(CPack)
