#include "papers/entry.h"

#include "common/entrykeys.h"
#include "common/entrystatusbar.h"
#include "common/errorreport.h"
#include "common/prompts.h"

#include <QBoxLayout>
#include <QPushButton>
#include <QRadioButton>

namespace papers {

Entry::Entry() = default;

Entry::~Entry() = default;

void Entry::setUp(const EntryControls& controls) {
    controls_ = controls;
    statusBar_ = new EntryStatusBar(this);
    controls_.layout->addWidget(statusBar_);
    setFixedSize(sizeHint().expandedTo(size()));
    EntryFormKeys::install(this)
        .enterMovesOn()
        .arrowsMove()
        .f5Presses(controls_.save)
        .escapeCloses();
    connectCommand(controls_.save, &QPushButton::clicked, this, [this] { save(); });
    connect(controls_.cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(controls_.given, &QRadioButton::toggled, this,
            [this](bool given) { applyKindDefaults(given ? Kind::Given : Kind::Received); });
}

void Entry::showEvent(QShowEvent* event) {
    statusBar_->refreshDate();
    QDialog::showEvent(event);
}

void Entry::done(int result) {
    corrected_.reset();
    closing();
    QDialog::done(result);
}

Kind Entry::kind() const {
    return controls_.given->isChecked() ? Kind::Given : Kind::Received;
}

void Entry::chooseKind(Kind kind) {
    (kind == Kind::Given ? controls_.given : controls_.received)->setChecked(true);
}

bool Entry::open(std::optional<qint64> corrected) {
    corrected_ = corrected;
    saved_ = false;
    prepare();
    exec();
    return saved_;
}

bool Entry::refused(const std::optional<Problem>& problem, const std::array<QWidget*, 4>& boxes) {
    if (!problem)
        return false;
    showMessage(problem->message, QStringLiteral("Uyarı"), Prompts::Icon::Information);
    boxes[std::size_t(problem->field)]->setFocus();
    return true;
}

void Entry::reportSaved() {
    saved_ = true;
    if (onSaved_)
        onSaved_();
}

QString Entry::company() {
    QString name;
    runCommand([&] { name = companyName(db()); });
    return name;
}

} // namespace papers
