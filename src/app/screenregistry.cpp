#include "app/screenregistry.h"

#include "app/frmayarlar.h"
#include "app/frmfirmabilgileri.h"
#include "app/frmhakkinda.h"
#include "app/frmilk.h"
#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"

ScreenRegistry::ScreenRegistry() {
    // The order of creation is fixed: the start-up window first, then every other screen
    // in its place.
    splash_ = std::make_unique<frmsplash>(*this);
    login_ = std::make_unique<frmlogin>(*this);
    main_ = std::make_unique<frmmain>(*this);
    ayarlar_ = std::make_unique<frmayarlar>();
    hakkinda_ = std::make_unique<frmhakkinda>();
    firmabilgileri_ = std::make_unique<frmfirmabilgileri>();
    ilk_ = std::make_unique<frmilk>();
}

ScreenRegistry::~ScreenRegistry() {
    ilk_.reset();
    firmabilgileri_.reset();
    hakkinda_.reset();
    ayarlar_.reset();
    main_.reset();
    login_.reset();
    splash_.reset();
}
