#pragma once

#include <QWidget>

class QLabel;

// The status bar of an entry form: four panels of equal width, "Kaydet-F5", "Kapat-ESC",
// today's date (dd.MM.yyyy) and the time (HH:mm:ss), which a one-second timer keeps
// current for as long as the bar exists. The panels are re-divided whenever the bar is
// resized. Dates and times come from the program clock.
class EntryStatusBar final : public QWidget {
    Q_OBJECT
public:
    explicit EntryStatusBar(QWidget* parent = nullptr);

    // The date is set when the bar is made; a form that shows the date of each opening
    // calls this when it is shown.
    void refreshDate();

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshTime();
    QLabel* addPanel(const QString& objectName, const QString& text);

    QList<QLabel*> panels_;
};
