#pragma once

#include <QDialog>
#include <memory>

namespace Ui {
class frmurunzamuygulama;
}

// "Ürün Fiyatlarına Zam Uygula": raises (or with a negative rate lowers) the sale price of
// the products of one name, or of all products, by a percentage.
class frmurunzamuygulama final : public QDialog {
    Q_OBJECT
public:
    frmurunzamuygulama();
    ~frmurunzamuygulama() override;

    void openModal();
    // The name box afresh: "TÜM ÜRÜNLER" first, then every product name in Turkish order.
    void loadNames();
    // "Güncelle".
    void apply();

private:
    std::unique_ptr<Ui::frmurunzamuygulama> ui;
};
