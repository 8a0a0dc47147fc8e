#pragma once

#include "platform/report/dataset.h"
#include "platform/report/document.h"

#include <QFontMetricsF>
#include <QImage>
#include <QStringList>
#include <cmath>
#include <memory>

// Small helpers for reading laid-out pages in the report tests.
namespace reportfixture {

// A data set whose rows are given as lists of values in the order of the fields.
inline std::unique_ptr<report::TableDataSet> table(const QStringList& fields,
                                                   const QList<QVariantList>& rows) {
    auto set = std::make_unique<report::TableDataSet>(fields);
    for (const QVariantList& row : rows)
        set->appendRow(row);
    return set;
}

inline QStringList texts(const report::Page& page) {
    QStringList all;
    for (const report::PlacedItem& item : page.items)
        if (item.kind == report::Item::Kind::Text)
            all.append(item.text);
    return all;
}

// The first text item on the page that reads exactly this; null when there is none.
inline const report::PlacedItem* find(const report::Page& page, const QString& text) {
    for (const report::PlacedItem& item : page.items)
        if (item.kind == report::Item::Kind::Text && item.text == text)
            return &item;
    return nullptr;
}

// One page of texts in boxes the layout made just large enough at the PDF's resolution: wrapped
// paragraphs as tall as their lines, single lines as wide as their words, plain and bold, small
// and large, with Turkish letters.
inline report::Document textsInFittedBoxes() {
    using report::Item;
    const QStringList paragraphs{
        QStringLiteral("ÇİÇEKÇİ ŞÜKRÜ ÖZTÜRK GIDA İHTİYAÇ MADDELERİ TOPTAN VE PERAKENDE SATIŞ"),
        QStringLiteral("Satılan Ürün / Açıklama: çay, şeker, ığdır kayısısı ve öğle yemeği")};
    const QStringList words{QStringLiteral("İşlem Tarihi"), QStringLiteral("Vade Tarihi"),
                            QStringLiteral("Listelenen Toplam Tahsilat"),
                            QStringLiteral("1.234.567,89")};
    QImage measuring(1, 1, QImage::Format_RGB32);
    measuring.setDotsPerMeterX(std::lround(1200 / 0.0254));
    measuring.setDotsPerMeterY(std::lround(1200 / 0.0254));
    report::Template t(report::PageFormat::custom(120, 200).margins(5, 5, 5, 5));
    report::Band& band = t.title(0);
    double y = 0;
    for (const bool bold : {false, true}) {
        for (const double points : {8.0, 9.0, 13.0}) {
            for (const QString& paragraph : paragraphs) {
                Item wrapped = Item::fixed(paragraph).at(0, y, 55, 4).wordWrap().size(points);
                wrapped.bold = bold;
                band.add(wrapped);
                y += 16;
            }
            double x = 0;
            for (const QString& word : words) {
                const double width = QFontMetricsF(report::reportFont(bold, points), &measuring)
                                         .horizontalAdvance(word) *
                                     25.4 / 1200;
                Item single = Item::fixed(word).at(x, y, width + 0.05, 6).size(points);
                single.bold = bold;
                band.add(single);
                x += width + 2;
                if (x > 60) {
                    x = 0;
                    y += 7;
                }
            }
            y += 7;
        }
    }
    band.height = y;
    t.page().height = y + 20;
    return report::layout(t, report::RunInputs{});
}

// The same pages with every text's box made larger around the same lines: wrapped texts taller
// (centred in the same place, so wrapped the same), single lines also wider to the right.
inline report::Document withRoomyBoxes(report::Document document) {
    for (report::Page& page : document.pages)
        for (report::PlacedItem& item : page.items)
            item.box.adjust(0, -3, item.wrap ? 0 : 10, 3);
    return document;
}

// The pixels dark in one picture and not in the other. Only dark pixels count: the pale fringe
// of a glyph's smoothing may fall past its box.
inline int cutPixels(const QImage& tight, const QImage& loose) {
    if (tight.size() != loose.size())
        return -1;
    int cut = 0;
    for (int y = 0; y < tight.height(); ++y)
        for (int x = 0; x < tight.width(); ++x)
            cut += (qGray(tight.pixel(x, y)) < 128) != (qGray(loose.pixel(x, y)) < 128) ? 1 : 0;
    return cut;
}

} // namespace reportfixture
