# The command pictures of the main window: icons of the Oxygen theme (Debian package
# oxygen-icon-theme, LGPL-3+), compiled into the program's resources as ":/icons/<name>.png".
# A new command button takes its picture from here; add a line for a command without one.
set(oxygen_icons /usr/share/icons/oxygen/base/48x48)
set(command_icons
    musteri-ekle=actions/list-add-user
    musteri-duzelt=actions/user-properties
    musteri-listesi=mimetypes/x-office-address-book
    urun-ekle=actions/archive-insert
    urun-listesi=actions/view-list-details
    urun-duzelt=actions/document-edit
    sorgulu-liste=actions/edit-find
    zam-uygula=actions/arrow-up-double
    vadeli-satis=actions/view-pim-journal
    pesin-satis=actions/view-financial-payment-mode
    hatirlatma-listesi=actions/mail-send
    gunun-ozeti=actions/office-chart-pie
    kasa-defteri=status/wallet-open
    gun-sonu=actions/view-calendar-day
    tedarikci-ekle=actions/user-group-new
    tedarikci-duzelt=actions/user-group-properties
    tedarikci-defteri=actions/view-financial-transfer
    tedarikci-listesi=actions/view-list-text
    vadeli-borclar=actions/view-calendar-upcoming-events
    cek-defteri=actions/view-bank
    senet-defteri=actions/document-sign
    gunluk-rapor=actions/view-calendar-day
    islem-raporu=actions/view-time-schedule
    musteri-raporu=actions/view-pim-contacts
    borclu-listesi=actions/view-bank-account-savings
    alacakli-listesi=actions/view-financial-list
    ozel-liste=actions/view-filter
    odemesi-gelenler=actions/view-calendar-tasks
    satis-raporu=actions/office-chart-bar
    genel-rapor=actions/view-statistics
    ayarlar=actions/configure
    firma-bilgileri=places/user-identity
    yedekle=actions/document-save
    guncelle=apps/system-software-update
    veri-aktar=actions/document-import
    veri-kontrol=status/security-high
    islem-gunlugu=actions/view-history
    sunucuya-aktar=places/network-server-database
    dosyaya-aktar=actions/document-export
    yardim=actions/help-contents
    uzak-destek=apps/krdc
    hakkinda=actions/help-about
    kapat=actions/application-exit)

set(icons_qrc ${CMAKE_CURRENT_BINARY_DIR}/icons.qrc)
set(qrc_text "<RCC>\n    <qresource prefix=\"/icons\">\n")
foreach(entry ${command_icons})
    string(REPLACE "=" ";" parts ${entry})
    list(GET parts 0 name)
    list(GET parts 1 file)
    set(path ${oxygen_icons}/${file}.png)
    if(NOT EXISTS ${path})
        message(FATAL_ERROR "Missing icon ${path}: scripts/setup installs oxygen-icon-theme")
    endif()
    string(APPEND qrc_text "        <file alias=\"${name}.png\">${path}</file>\n")
endforeach()
string(APPEND qrc_text "    </qresource>\n</RCC>\n")
# Written only when it changes, so that the resources are not rebuilt at every configure.
file(CONFIGURE OUTPUT ${icons_qrc} CONTENT "${qrc_text}")
