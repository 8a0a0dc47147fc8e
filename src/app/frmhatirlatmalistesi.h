#pragma once

#include <QDialog>
#include <memory>
#include <optional>

namespace Ui {
class frmhatirlatmalistesi;
}
class GridModel;
class frmmusteri_listesi;

// "Hatırlatma Listesi": the customers to remind of what they owe, with a ready message for the
// selected one to copy or send, the date each was last reminded, printed and exported like
// the other lists.
class frmhatirlatmalistesi final : public QDialog {
    Q_OBJECT
public:
    explicit frmhatirlatmalistesi(frmmusteri_listesi& reports);
    ~frmhatirlatmalistesi() override;

    void openModal();

private:
    void reload(std::optional<qint64> keep = std::nullopt);
    void showSelected();
    std::optional<qint64> selectedCustomer() const;
    void copyMessage();
    void sendMessage();
    void markReminded();
    void editTemplate();

    std::unique_ptr<Ui::frmhatirlatmalistesi> ui;
    frmmusteri_listesi& reports_;
    GridModel* model_ = nullptr;
    std::optional<QString> mobile_;
};
