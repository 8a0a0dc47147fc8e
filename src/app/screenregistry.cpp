#include "app/screenregistry.h"

#include "app/frmlogin.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"

ScreenRegistry::ScreenRegistry() {
    // The order of creation is fixed: the start-up window first, then the login window,
    // the main window and every other screen in its place.
    splash_ = std::make_unique<frmsplash>(*this);
    login_ = std::make_unique<frmlogin>(*this);
    main_ = std::make_unique<frmmain>(*this);
}

// Screens go in the reverse order of their creation.
ScreenRegistry::~ScreenRegistry() {
    main_.reset();
    login_.reset();
    splash_.reset();
}
