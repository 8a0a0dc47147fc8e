// Laying out and writing a 10,000-row list to PDF through the report engine, next to a plain
// QPdfWriter loop that draws the same texts at the same positions, in the same run.
#include "platform/memory.h"
#include "platform/report/dataset.h"
#include "platform/report/document.h"
#include "platform/report/render.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int rows = 10000;

report::TableDataSet makeRows() {
    report::TableDataSet data({QStringLiteral("Sirano"), QStringLiteral("Adi"), QStringLiteral("Soyadi"),
                               QStringLiteral("Cep"), QStringLiteral("Adres")});
    const QStringList names = {QStringLiteral("ALİ"), QStringLiteral("AYŞE"), QStringLiteral("ÖMER"),
                               QStringLiteral("ŞULE"), QStringLiteral("ÇAĞLA")};
    for (int i = 1; i <= rows; ++i)
        data.appendRow({i, names[i % names.size()], QStringLiteral("YILMAZ"),
                        QStringLiteral("532%1").arg(i, 7, 10, QLatin1Char('0')),
                        QStringLiteral("ATATÜRK CAD. NO:%1 ŞİŞLİ").arg(i % 300)});
    return data;
}

report::Template listTemplate() {
    using report::Item;
    report::Template t(report::PageFormat::a4());
    report::Band& header = t.pageHeader(8);
    report::Band& band = t.master(QStringLiteral("liste"), 6);
    const struct {
        const char* title;
        const char* field;
        double x, w;
    } columns[] = {{"Sıra", "", 0, 12},        {"Kodu", "Sirano", 13, 15}, {"Adı", "Adi", 29, 35},
                   {"Soyadı", "Soyadi", 65, 35}, {"Cep", "Cep", 101, 27},    {"Adres", "Adres", 129, 61}};
    for (const auto& c : columns) {
        header.add(Item::fixed(QString::fromUtf8(c.title)).at(c.x, 1.5, c.w, 5).makeBold());
        band.add((*c.field ? Item::field(QString::fromLatin1(c.field)) : Item::rowNumber())
                     .at(c.x, 0.5, c.w, 5));
    }
    t.pageFooter(8).add(Item::pageNumber().at(100, 2, 0, 5).right());
    return t;
}

// The same texts at the same places, drawn with nothing but QPdfWriter and QPainter.
void plainPdf(const report::Document& document, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QSizeF(document.width, document.height), QPageSize::Millimeter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const double dotsPerMm = 1200 / 25.4;
    const QFont normal = report::reportFont(false, 9);
    const QFont bold = report::reportFont(true, 9);
    for (size_t p = 0; p < document.pages.size(); ++p) {
        if (p > 0)
            writer.newPage();
        for (const report::PlacedItem& item : document.pages[p].items) {
            if (item.text.isEmpty())
                continue;
            painter.setFont(item.bold ? bold : normal);
            const QRectF box(item.box.x() * dotsPerMm, item.box.y() * dotsPerMm,
                             item.box.width() * dotsPerMm, item.box.height() * dotsPerMm);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, item.text);
        }
    }
}

template <typename F> double medianSeconds(F&& work) {
    std::vector<double> times;
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(timer.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keepLargeBlocksForReuse();
    const report::TableDataSet data = makeRows();
    const report::Template list = listTemplate();
    report::RunInputs inputs;
    inputs.dataSets = {{QStringLiteral("liste"), &data}};
    QTemporaryDir dir;
    const QString enginePath = dir.filePath(QStringLiteral("motor.pdf"));
    const QString plainPath = dir.filePath(QStringLiteral("duz.pdf"));

    const report::Document reference = report::layout(list, inputs);
    const double plain = medianSeconds([&] { plainPdf(reference, plainPath); });
    const double engine = medianSeconds([&] {
        const report::Document document = report::layout(list, inputs);
        report::writePdf(document, enginePath);
    });
    std::printf("10,000-row list to PDF (%zu pages, median of 5)\n", reference.pages.size());
    std::printf("  plain QPdfWriter loop : %.3f s\n", plain);
    std::printf("  engine layout + PDF   : %.3f s\n", engine);
    std::printf("  ratio                 : %.2f (goal: at most 2.00)\n", engine / plain);
    return 0;
}
