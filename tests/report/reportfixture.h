#pragma once

#include "platform/report/dataset.h"
#include "platform/report/document.h"

#include <QStringList>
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

} // namespace reportfixture
