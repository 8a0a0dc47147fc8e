#pragma once

#include "platform/report/document.h"

#include <QByteArray>
#include <QHash>
#include <QTemporaryFile>
#include <memory>
#include <vector>

namespace report {

// The pages of a laid-out report kept out of memory, each compressed into a temporary file as
// it comes and read back when it is shown, printed or exported: a report of a million lines
// costs the memory of one page. Pictures (a logo on every page) are kept once, in memory.
// Without a temporary folder the compressed pages stay in memory.
class PageSpool {
public:
    // The paper of `format`; its pages, if any, are the first pages kept.
    explicit PageSpool(Document format);
    ~PageSpool();
    PageSpool(const PageSpool&) = delete;
    PageSpool& operator=(const PageSpool&) = delete;

    // The paper, roll and resolution of the pages; it holds no pages itself.
    const Document& format() const { return format_; }
    int count() const { return static_cast<int>(offsets_.size()); }
    void append(const Page& page);
    // The page at `index`, read back; an empty page outside the pages kept. The reference
    // holds until the next call.
    const Page& page(int index) const;
    // The paper, roll and resolution of the pages kept, once known (a roll's height at its end).
    void setPaper(const Document& paper);
    // Forgets every page, giving their room back, for pages laid out on other paper.
    void restart(Document format);

private:
    QByteArray encode(const Page& page);
    Page decode(const QByteArray& record) const;

    Document format_;
    std::unique_ptr<QTemporaryFile> file_;
    std::vector<QByteArray> inMemory_; // only when there is no file
    std::vector<qint64> offsets_;
    std::vector<qint64> sizes_;
    qint64 end_ = 0;
    std::vector<QImage> pictures_;
    QHash<qint64, quint32> pictureIndexes_;
    mutable Page shown_;
    mutable int shownIndex_ = -1;
};

} // namespace report
