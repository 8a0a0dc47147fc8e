#include "platform/report/pagespool.h"

#include "data/money.h"

#include <QDataStream>
#include <QDir>

namespace report {

namespace {

enum Flag : quint8 {
    Bold = 1,
    Italic = 2,
    Wrap = 4,
    Framed = 8,
    Shaded = 16,
    Pictured = 32,
    Valued = 64,
    Sized = 128, // a point size or line width other than the usual
};

constexpr double UsualPointSize = 9;
constexpr double UsualLineWidth = 0.2;

enum ValueKind : quint8 { MoneyValue, OtherValue };

// Fast compression: a page of a long list shrinks several times over, at a fraction of the
// time its painting takes.
constexpr int CompressionLevel = 1;

} // namespace

PageSpool::PageSpool(Document format) {
    restart(std::move(format));
}

PageSpool::~PageSpool() = default;

void PageSpool::restart(Document format) {
    std::vector<Page> pages = std::move(format.pages);
    format.pages = {};
    format_ = std::move(format);
    offsets_ = {};
    sizes_ = {};
    inMemory_ = {};
    pictures_ = {};
    pictureIndexes_.clear();
    shown_ = {};
    shownIndex_ = -1;
    end_ = 0;
    file_ = std::make_unique<QTemporaryFile>(
        QDir(QDir::tempPath()).filePath(QStringLiteral("tellavo-pages-XXXXXX")));
    if (!file_->open())
        file_.reset();
    for (const Page& page : pages)
        append(page);
}

void PageSpool::setPaper(const Document& paper) {
    format_.width = paper.width;
    format_.height = paper.height;
    format_.rollPaper = paper.rollPaper;
    format_.dotsPerInch = paper.dotsPerInch;
}

void PageSpool::append(const Page& page) {
    const QByteArray record = qCompress(encode(page), CompressionLevel);
    if (file_) {
        file_->seek(end_);
        if (file_->write(record) == record.size()) {
            offsets_.push_back(end_);
            sizes_.push_back(record.size());
            end_ += record.size();
            return;
        }
        // The disk is full: the pages kept so far are moved into memory, and so are the next.
        for (size_t i = 0; i < offsets_.size(); ++i) {
            file_->seek(offsets_[i]);
            inMemory_.push_back(file_->read(sizes_[i]));
        }
        file_.reset();
    }
    offsets_.push_back(static_cast<qint64>(inMemory_.size()));
    sizes_.push_back(record.size());
    inMemory_.push_back(record);
}

const Page& PageSpool::page(int index) const {
    if (index == shownIndex_)
        return shown_;
    shown_ = {};
    shownIndex_ = -1;
    if (index < 0 || index >= count())
        return shown_;
    const auto at = static_cast<size_t>(index);
    QByteArray record;
    if (file_) {
        file_->seek(offsets_[at]);
        record = file_->read(sizes_[at]);
    } else {
        record = inMemory_[static_cast<size_t>(offsets_[at])];
    }
    shown_ = decode(qUncompress(record));
    shownIndex_ = index;
    return shown_;
}

QByteArray PageSpool::encode(const Page& page) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(page.items.size());
    for (const PlacedItem& item : page.items) {
        const quint8 flags =
            (item.bold ? Bold : 0) | (item.italic ? Italic : 0) | (item.wrap ? Wrap : 0) |
            (item.framed ? Framed : 0) | (item.shade.isValid() ? Shaded : 0) |
            (item.picture.isNull() ? 0 : Pictured) | (item.value.isValid() ? Valued : 0);
        out << quint8(item.kind) << quint8(item.align) << flags << item.box << item.text
            << item.pointSize << item.lineWidth;
        if (item.shade.isValid())
            out << quint32(item.shade.rgba());
        if (!item.picture.isNull()) {
            auto known = pictureIndexes_.constFind(item.picture.cacheKey());
            if (known == pictureIndexes_.constEnd()) {
                known = pictureIndexes_.insert(item.picture.cacheKey(),
                                               static_cast<quint32>(pictures_.size()));
                pictures_.push_back(item.picture);
            }
            out << *known;
        }
        if (item.value.isValid()) {
            if (item.value.typeId() == qMetaTypeId<Money>())
                out << quint8(MoneyValue) << qint64(item.value.value<Money>().tenThousandths());
            else
                out << quint8(OtherValue) << item.value;
        }
    }
    return bytes;
}

Page PageSpool::decode(const QByteArray& record) const {
    QDataStream in(record);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 count = 0;
    in >> count;
    Page page;
    page.items.resize(count);
    for (PlacedItem& item : page.items) {
        quint8 kind = 0, align = 0, flags = 0;
        in >> kind >> align >> flags >> item.box >> item.text >> item.pointSize >> item.lineWidth;
        item.kind = static_cast<Item::Kind>(kind);
        item.align = static_cast<Align>(align);
        item.bold = flags & Bold;
        item.italic = flags & Italic;
        item.wrap = flags & Wrap;
        item.framed = flags & Framed;
        if (flags & Shaded) {
            quint32 rgba = 0;
            in >> rgba;
            item.shade = QColor::fromRgba(rgba);
        }
        if (flags & Pictured) {
            quint32 index = 0;
            in >> index;
            if (index < pictures_.size())
                item.picture = pictures_[index];
        }
        if (flags & Valued) {
            quint8 valueKind = 0;
            in >> valueKind;
            if (valueKind == MoneyValue) {
                qint64 units = 0;
                in >> units;
                item.value = QVariant::fromValue(Money::fromTenThousandths(units));
            } else {
                in >> item.value;
            }
        }
    }
    return page;
}

} // namespace report
