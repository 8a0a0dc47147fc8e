#pragma once

#include "platform/report/document.h"
#include "platform/report/totals.h"

#include <QHash>
#include <QImage>
#include <map>
#include <vector>

namespace report {

// A band with its texts filled in, grown and shrunk, at y = 0.
struct FilledBand {
    double height = 0;
    std::vector<PlacedItem> items;
};

// One run of a template: its rows are read one by one, its bands filled and put onto pages, and
// each finished page handed to the sink. It answers the templates' expressions as their Values.
class Paginator final : public Values {
public:
    // With `handOnAfter`, the items placed so far go to the sink (and leave the page) whenever a
    // band brings them to that many: one page as tall as the whole report is handed on a few
    // bands at a time, the last part when the page ends.
    Paginator(const Template& report, const RunInputs& inputs, const PageSink& sink,
              size_t handOnAfter = 0);

    // Lays out the whole report; answers the number of pages.
    int run();

    // The height of the last page: the paper's, or on roll paper as tall as the content.
    double pageHeight() const { return pageHeight_; }

    QVariant field(const QString& name) const override;
    QVariant field(const QString& set, const QString& name) const override;
    QVariant variable(const QString& name) const override;
    double sum(const QString& name, Scope scope) const override;
    Money moneySum(const QString& name, Scope scope) const override;

private:
    static constexpr double Epsilon = 1e-9;
    enum class BandKind { Plain, Master, Detail, Group };

    const DataSet* dataSet(const QString& name) const;
    static QVariant rowValue(const DataSet* set, int row, const QString& name);
    static RowValue rowReader(const DataSet* set, int row);

    // rows and groups (layout.cpp)
    void registerSums();
    void layoutRows();
    void endGroup();
    void startGroup(int row);
    void keepHeaderWithFirstRow();
    void indexDetails();
    void layoutDetails(int masterRow);
    void layoutDetail(int row);

    // pages (paginator.cpp)
    bool roll() const { return report_.rollPaper(); }
    void startPage();
    void finishPage();
    void newPage();
    double bodyBottom() const;
    void putFlowing(const Band& band, BandKind kind, bool dataRow = false);
    static bool hasPageSum(const Band& band);
    void place(FilledBand band);
    void placeSplit(FilledBand& band);
    double placeLongText(PlacedItem item);
    static double lineBottomFrom(const FilledBand& band, const std::vector<size_t>& order,
                                 size_t first);

    // bands (bandfill.cpp)
    struct Line { // items that start at the same height in the band
        double top = 0, designed = 0, actual = 0;
        bool anyShown = false;
    };
    FilledBand fill(const Band& band, BandKind kind);
    PlacedItem shading(const QColor& colour) const;
    static void linesOf(const Band& band, const PlacedItem* items, const std::vector<bool>& shown,
                        std::vector<Line>& lines);
    static double shiftAbove(const std::vector<Line>& lines, double top);
    PlacedItem evaluate(const Item& item);
    void fillText(const Item& item, PlacedItem& placed);
    QVariant valueOf(const Item& item) const;
    qint64 rowNumber(Scope scope) const;
    QVariant bracketed(const QString& name) const;
    QString expandFields(QString text, const QString& format) const;
    QImage picture(const QString& path);

    const Template& report_;
    const RunInputs& inputs_;
    const PageSink& sink_;
    const DataSet* master_;
    const DataSet* detail_;
    RunningTotals totals_;
    size_t handOnAfter_;
    Page page_;
    int pageNumber_ = 0;
    double pageHeight_ = 0;

    QHash<QString, std::vector<int>> detailIndex_;
    std::map<QString, QImage> pictures_;
    std::vector<bool> shown_; // scratch of fill()
    std::vector<Line> lines_; // scratch of fill()
    BandKind kind_ = BandKind::Plain;
    double y_ = 0, bodyTop_ = 0;
    bool inGroup_ = false;
    int masterRow_ = -1, detailRow_ = -1;
    qint64 masterInReport_ = 0, masterInGroup_ = 0, detailInReport_ = 0, detailInMaster_ = 0;
    qint64 groups_ = 0;
};

} // namespace report
