#include "app/screenregistry.h"

#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmhakkinda.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "cash/frmcikan.h"
#include "cash/frmgiren.h"
#include "cash/frmkasa.h"
#include "cash/frmtopla.h"
#include "customers/frmduzelt.h"
#include "customers/frmmusteribul.h"
#include "customers/frmmusteriekle.h"
#include "products/frmsonkullanma.h"
#include "products/frmstoklistesi.h"
#include "products/frmurunduzelt.h"
#include "products/frmurunekle.h"
#include "products/frmurunzamuygulama.h"
#include "reports/frmmusteri_listesi.h"
#include "reports/frmtumveresiyefisi.h"

ScreenRegistry::ScreenRegistry() {
    // The order of creation is fixed: the start-up window first, then every other screen
    // in its place.
    splash_ = std::make_unique<frmsplash>(*this);
    login_ = std::make_unique<frmlogin>(*this);
    main_ = std::make_unique<frmmain>(*this);
    duzelt_ = std::make_unique<frmduzelt>([this]() -> frmmusteribul& { return *musteribul_; });
    ayarlar_ = std::make_unique<frmayarlar>();
    tumveresiyefisi_ = std::make_unique<frmtumveresiyefisi>();
    musteri_listesi_ = std::make_unique<frmmusteri_listesi>();
    sonkullanma_ = std::make_unique<frmsonkullanma>([this](RowSet products, QWidget* parent) {
        musteri_listesi_->loadProducts(std::move(products));
        musteri_listesi_->show(QStringLiteral("frx_urunlistesi"), parent);
    });
    topla_ = std::make_unique<frmtopla>([this](const cashbook::Filter& filter, QWidget* parent) {
        musteri_listesi_->loadCashBook(filter);
        musteri_listesi_->show(QStringLiteral("frx_kasa"), parent);
    });
    musteriekle_ = std::make_unique<frmmusteriekle>();
    musteribul_ = std::make_unique<frmmusteribul>();
    giren_ = std::make_unique<frmgiren>();
    cikan_ = std::make_unique<frmcikan>();
    hakkinda_ = std::make_unique<frmhakkinda>();
    firmabilgileri_ = std::make_unique<frmfirmabilgileri>();
    kasa_ = std::make_unique<frmkasa>(frmkasa::Dialogs{[this]() -> frmgiren& { return *giren_; },
                                                       [this]() -> frmcikan& { return *cikan_; },
                                                       [this]() -> frmtopla& { return *topla_; }});
    ilk_ = std::make_unique<frmilk>();
    urunduzelt_ = std::make_unique<frmurunduzelt>();
    urunekle_ = std::make_unique<frmurunekle>();
    urunzamuygulama_ = std::make_unique<frmurunzamuygulama>();
    stoklistesi_ = std::make_unique<frmstoklistesi>();

    // Each screen that takes a customer from the search receives it in its own mode.
    musteribul_->registerReceiver(CustomerSearchMode::Duzelt,
                                  [this](const RowRef& customer) { duzelt_->receiveCustomer(customer); });
}

ScreenRegistry::~ScreenRegistry() {
    stoklistesi_.reset();
    urunzamuygulama_.reset();
    urunekle_.reset();
    urunduzelt_.reset();
    ilk_.reset();
    kasa_.reset();
    firmabilgileri_.reset();
    hakkinda_.reset();
    cikan_.reset();
    giren_.reset();
    musteribul_.reset();
    musteriekle_.reset();
    topla_.reset();
    sonkullanma_.reset();
    musteri_listesi_.reset();
    tumveresiyefisi_.reset();
    ayarlar_.reset();
    duzelt_.reset();
    main_.reset();
    login_.reset();
    splash_.reset();
}
