#pragma once

#include <memory>

class frmsplash;
class frmlogin;
class frmmain;

// Creates every screen once, in the fixed order of the start-up, and keeps them for the
// whole run. Screens reach one another through it.
class ScreenRegistry {
public:
    ScreenRegistry();
    ~ScreenRegistry();
    ScreenRegistry(const ScreenRegistry&) = delete;
    ScreenRegistry& operator=(const ScreenRegistry&) = delete;

    frmsplash& splash() { return *splash_; }
    frmlogin& login() { return *login_; }
    frmmain& main() { return *main_; }

private:
    std::unique_ptr<frmsplash> splash_;
    std::unique_ptr<frmlogin> login_;
    std::unique_ptr<frmmain> main_;
};
