#include "support/escposreader.h"

#include <QHash>

namespace {

// The Turkish letters by their bytes in each table, written out here on their own so that a
// wrong table in the program shows.
const QHash<unsigned char, QChar> pc857 = {{0x80, u'Ç'}, {0x87, u'ç'}, {0xa6, u'Ğ'}, {0xa7, u'ğ'},
                                           {0x98, u'İ'}, {0x8d, u'ı'}, {0x99, u'Ö'}, {0x94, u'ö'},
                                           {0x9e, u'Ş'}, {0x9f, u'ş'}, {0x9a, u'Ü'}, {0x81, u'ü'}};
const QHash<unsigned char, QChar> windows1254 = {
    {0xc7, u'Ç'}, {0xe7, u'ç'}, {0xd0, u'Ğ'}, {0xf0, u'ğ'}, {0xdd, u'İ'}, {0xfd, u'ı'},
    {0xd6, u'Ö'}, {0xf6, u'ö'}, {0xde, u'Ş'}, {0xfe, u'ş'}, {0xdc, u'Ü'}, {0xfc, u'ü'}};

} // namespace

QStringList PrintedReceipt::texts() const {
    QStringList out;
    for (const PrintedLine& line : lines)
        out << line.text;
    return out;
}

PrintedReceipt readEscPos(const QByteArray& bytes, int pc857Number, int windows1254Number) {
    PrintedReceipt receipt;
    const QHash<unsigned char, QChar>* table = &pc857;
    bool bold = false;
    bool doubleHeight = false;
    PrintedLine line;
    const auto at = [&bytes](qsizetype i) {
        return i < bytes.size() ? static_cast<unsigned char>(bytes.at(i)) : 0;
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char c = at(i);
        if (c == 0x0a) {
            receipt.lines.push_back(line);
            line = {};
        } else if (c == 0x1b) {
            const unsigned char op = at(++i);
            if (op == '@') {
                receipt.commands << QStringLiteral("init");
                bold = doubleHeight = false;
            } else if (op == 't') {
                const int n = at(++i);
                receipt.commands << QStringLiteral("table %1").arg(n);
                table = n == windows1254Number ? &windows1254 : n == pc857Number ? &pc857 : nullptr;
            } else if (op == 'E') {
                bold = at(++i) & 1;
                receipt.commands << QStringLiteral("bold %1").arg(bold ? 1 : 0);
            } else if (op == 'a') {
                receipt.commands << QStringLiteral("align %1").arg(at(++i));
            } else if (op == 'd') {
                receipt.commands << QStringLiteral("feed %1").arg(at(++i));
            } else if (op == 'p') {
                const int pin = at(++i);
                i += 2;
                receipt.commands << (pin == 0 ? QStringLiteral("drawer pin2")
                                              : QStringLiteral("drawer pin5"));
            } else {
                receipt.commands << QStringLiteral("? 0x1b %1").arg(op, 2, 16, QLatin1Char('0'));
            }
        } else if (c == 0x1d) {
            const unsigned char op = at(++i);
            if (op == '!') {
                const int size = at(++i);
                doubleHeight = size & 0x01;
                receipt.commands << QStringLiteral("size %1").arg(size);
            } else if (op == 'V') {
                receipt.commands << (at(++i) == 0 ? QStringLiteral("cut full")
                                                  : QStringLiteral("cut partial"));
            } else if (op == 'h' || op == 'w' || op == 'H') {
                ++i;
            } else if (op == 'k') {
                const int kind = at(++i);
                const int length = at(++i);
                QByteArray data = bytes.mid(i + 1, length);
                i += length;
                if (kind == 73 && data.startsWith("{B"))
                    receipt.commands
                        << QStringLiteral("barcode CODE128 ") + QString::fromLatin1(data.mid(2));
                else
                    receipt.commands << QStringLiteral("barcode ? %1").arg(kind);
            } else {
                receipt.commands << QStringLiteral("? 0x1d %1").arg(op, 2, 16, QLatin1Char('0'));
            }
        } else if (c == 0x10 && at(i + 1) == 0x04) {
            receipt.commands << QStringLiteral("status %1").arg(at(i + 2));
            i += 2;
        } else if (c >= 0x20 && c < 0x7f) {
            line.text += QChar(c);
            if (bold)
                line.boldText += QChar(c);
            line.doubleHeight = line.doubleHeight || doubleHeight;
        } else if (c >= 0x80) {
            const QChar letter = table ? table->value(c, u'¿') : u'¿';
            line.text += letter;
            if (bold)
                line.boldText += letter;
            line.doubleHeight = line.doubleHeight || doubleHeight;
        } else {
            receipt.commands << QStringLiteral("? 0x%1").arg(c, 2, 16, QLatin1Char('0'));
        }
    }
    if (!line.text.isEmpty())
        receipt.lines.push_back(line);
    return receipt;
}

FakeNetworkPrinter::FakeNetworkPrinter() {
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
                read(socket);
                finished_ = true;
                socket->deleteLater();
            });
        }
    });
}

void FakeNetworkPrinter::read(QTcpSocket* socket) {
    const QByteArray bytes = socket->readAll();
    received_ += bytes;
    if (mute_)
        return;
    for (qsizetype i = 0; i + 2 < bytes.size(); ++i)
        if (bytes.at(i) == 0x10 && bytes.at(i + 1) == 0x04)
            socket->putChar(bytes.at(i + 2) == 4 ? paper_ : offline_);
}
