#include "platform/escpos.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QHash>
#include <QTcpSocket>
#include <condition_variable>
#include <cups/cups.h>
#include <memory>
#include <mutex>
#include <thread>

namespace escpos {

namespace {

constexpr char ESC = 0x1b;
constexpr char GS = 0x1d;
constexpr char DLE = 0x10;
constexpr char EOT = 0x04;
constexpr char LF = 0x0a;

// The letters above ASCII that each table holds, by their place in it.
const QHash<QChar, char>& tableOf(CharacterTable table) {
    static const QHash<QChar, char> pc857 = [] {
        // Code page 857 from 0x80 on; a blank is a place without a letter of its own here.
        const QString letters = QStringLiteral("ÇüéâäàåçêëèïîıÄÅÉæÆôöòûùİÖÜø£ØŞşáíóúñÑĞğ");
        QHash<QChar, char> places;
        for (int i = 0; i < letters.size(); ++i)
            places.insert(letters.at(i), static_cast<char>(0x80 + i));
        return places;
    }();
    static const QHash<QChar, char> windows1254 = [] {
        QHash<QChar, char> places;
        // Latin-1 from 0xA0 on, with the six Turkish letters in place of Icelandic ones.
        for (int code = 0xa0; code <= 0xff; ++code)
            places.insert(QChar(code), static_cast<char>(code));
        const std::pair<int, QChar> turkish[] = {{0xd0, u'Ğ'}, {0xdd, u'İ'}, {0xde, u'Ş'},
                                                 {0xf0, u'ğ'}, {0xfd, u'ı'}, {0xfe, u'ş'}};
        for (const auto& [code, letter] : turkish) {
            places.remove(QChar(code));
            places.insert(letter, static_cast<char>(code));
        }
        places.insert(u'€', static_cast<char>(0x80));
        return places;
    }();
    return table == CharacterTable::Pc857 ? pc857 : windows1254;
}

bool printableAscii(QChar c) {
    return c.unicode() >= 0x20 && c.unicode() < 0x7f;
}

QString fallbackFor(QChar c) {
    if (c == u'₺')
        return QStringLiteral("TL");
    if (c == u'€')
        return QStringLiteral("EUR");
    if (c == u'\t')
        return QStringLiteral(" ");
    const QString plain = QString(c).normalized(QString::NormalizationForm_D);
    if (!plain.isEmpty() && printableAscii(plain.at(0)))
        return plain.left(1);
    return QStringLiteral("?");
}

void command(QByteArray& out, std::initializer_list<int> codes) {
    for (int code : codes)
        out.append(static_cast<char>(code));
}

} // namespace

int usualTableNumber(CharacterTable table) {
    return table == CharacterTable::Pc857 ? 13 : 48;
}

QString printable(const QString& text, CharacterTable table) {
    const QHash<QChar, char>& places = tableOf(table);
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (printableAscii(c) || places.contains(c)) {
            out.append(c);
            continue;
        }
        out.append(fallbackFor(c));
        // "₺12,50" reads "TL 12,50".
        if (c == u'₺' && i + 1 < text.size() && text.at(i + 1).isDigit())
            out.append(u' ');
    }
    return out;
}

QByteArray encode(const QString& text, CharacterTable table) {
    const QHash<QChar, char>& places = tableOf(table);
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : printable(text, table)) {
        if (printableAscii(c))
            out.append(static_cast<char>(c.unicode()));
        else
            out.append(places.value(c, '?'));
    }
    return out;
}

QString Line::text() const {
    QString out;
    for (const Span& span : spans)
        out += span.text;
    return out;
}

QByteArray bytes(const Receipt& receipt, const Options& options, bool openDrawer) {
    QByteArray out;
    command(out, {ESC, '@'});
    command(out, {ESC, 't', options.tableNumber});
    for (const Line& line : receipt.lines) {
        if (line.doubleHeight)
            command(out, {GS, '!', 0x01});
        bool bold = false;
        for (const Span& span : line.spans) {
            if (span.bold != bold) {
                command(out, {ESC, 'E', span.bold ? 1 : 0});
                bold = span.bold;
            }
            out += encode(span.text, options.table);
        }
        if (bold)
            command(out, {ESC, 'E', 0});
        if (line.doubleHeight)
            command(out, {GS, '!', 0x00});
        out.append(LF);
    }
    if (!receipt.barcode.isEmpty()) {
        const QByteArray data = "{B" + encode(receipt.barcode, options.table).left(253);
        command(out, {ESC, 'a', 1});
        command(out, {GS, 'h', 60});
        command(out, {GS, 'w', 2});
        command(out, {GS, 'H', 2}); // the number printed under the bars
        command(out, {GS, 'k', 73, static_cast<int>(data.size())});
        out += data;
        out.append(LF);
        command(out, {ESC, 'a', 0});
    }
    command(out, {ESC, 'd', std::clamp(receipt.feedLines, 0, 255)});
    if (options.cut != Cut::None)
        command(out, {GS, 'V', options.cut == Cut::Full ? 0 : 1});
    if (openDrawer && options.drawer != Drawer::None)
        command(out, {ESC, 'p', options.drawer == Drawer::Pin2 ? 0 : 1, 25, 250});
    return out;
}

QString Target::description() const {
    if (connection == Connection::Network)
        return QStringLiteral("%1:%2").arg(address).arg(port);
    return address;
}

namespace {

int remainingOf(const QDeadlineTimer& deadline) {
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 1));
}

// The same words whether the printer's own wait or the caller's ran out first.
QString notAnswering(std::chrono::milliseconds deadline) {
    return QStringLiteral("yazıcı %1 saniye içinde yanıt vermedi.")
        .arg(std::chrono::ceil<std::chrono::seconds>(deadline).count());
}

// One real-time status byte (DLE EOT n); empty when the printer did not answer in time.
std::optional<unsigned char> askStatus(QTcpSocket& socket, int which,
                                       const QDeadlineTimer& deadline) {
    const char query[] = {DLE, EOT, static_cast<char>(which)};
    socket.write(query, sizeof query);
    if (!socket.waitForBytesWritten(remainingOf(deadline)))
        return std::nullopt;
    while (socket.bytesAvailable() < 1)
        if (deadline.hasExpired() || !socket.waitForReadyRead(remainingOf(deadline)))
            return std::nullopt;
    char answer = 0;
    socket.getChar(&answer);
    return static_cast<unsigned char>(answer);
}

QString sendToNetwork(const Target& target, const QByteArray& data, const QDeadlineTimer& deadline,
                      std::chrono::milliseconds allowed) {
    QTcpSocket socket;
    socket.connectToHost(target.address, static_cast<quint16>(target.port));
    if (!socket.waitForConnected(remainingOf(deadline)))
        return socket.error() == QAbstractSocket::SocketTimeoutError
                   ? QStringLiteral("\"%1\" adresi zamanında yanıt vermedi.")
                         .arg(target.description())
                   : QStringLiteral("\"%1\" adresine bağlanılamadı (%2).")
                         .arg(target.description(), socket.errorString());
    const std::optional<unsigned char> offline = askStatus(socket, 2, deadline);
    if (!offline)
        return notAnswering(allowed);
    if (*offline & 0x04)
        return QStringLiteral("yazıcının kapağı açık.");
    if (*offline & 0x40)
        return QStringLiteral("yazıcı hata durumunda (kesici takılmış olabilir).");
    const std::optional<unsigned char> paper = askStatus(socket, 4, deadline);
    if (!paper)
        return notAnswering(allowed);
    if (*paper & 0x60)
        return QStringLiteral("yazıcıda kağıt bitmiş.");
    socket.write(data);
    while (socket.bytesToWrite() > 0)
        if (deadline.hasExpired() || !socket.waitForBytesWritten(remainingOf(deadline)))
            return notAnswering(allowed);
    socket.disconnectFromHost();
    if (socket.state() != QAbstractSocket::UnconnectedState)
        socket.waitForDisconnected(remainingOf(deadline));
    return {};
}

QString sendToDevice(const Target& target, const QByteArray& data) {
    QFile device(target.address);
    // A device that is not there is not made as a file that swallows the receipt.
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered | QIODevice::ExistingOnly))
        return QStringLiteral("\"%1\" açılamadı (%2).").arg(target.address, device.errorString());
    if (device.write(data) != data.size())
        return QStringLiteral("\"%1\" dosyasına yazılamadı (%2).")
            .arg(target.address, device.errorString());
    return {};
}

QString sendToQueue(const Target& target, const QByteArray& data) {
    const QByteArray name = target.address.toUtf8();
    cups_dest_t* destinations = nullptr;
    const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &destinations);
    const bool known = cupsGetDest(name.constData(), nullptr, count, destinations) != nullptr;
    cupsFreeDests(count, destinations);
    if (!known)
        return QStringLiteral("\"%1\" adlı yazıcı kuyruğu bulunamadı.").arg(target.address);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), "Tellavo", 0, nullptr);
    const auto failed = [&target] {
        return QStringLiteral("\"%1\" kuyruğu işi almadı (%2).")
            .arg(target.address, QString::fromUtf8(cupsLastErrorString()));
    };
    if (job == 0)
        return failed();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, "Fis", CUPS_FORMAT_RAW, 1) !=
            HTTP_STATUS_CONTINUE ||
        cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(),
                             static_cast<size_t>(data.size())) != HTTP_STATUS_CONTINUE ||
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return failed();
    return {};
}

QString sendNow(const Target& target, const QByteArray& data, const QDeadlineTimer& deadline,
                std::chrono::milliseconds allowed) {
    switch (target.connection) {
    case Connection::Network:
        return sendToNetwork(target, data, deadline, allowed);
    case Connection::Device:
        return sendToDevice(target, data);
    case Connection::Queue:
        return sendToQueue(target, data);
    case Connection::Driver:
        break;
    }
    return QStringLiteral("fiş yazıcısı ESC/POS olarak ayarlanmamış.");
}

// What the writing thread hands back; shared, because a thread stuck in a device that never
// takes its bytes outlives the wait.
struct Outcome {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    QString failure;
};

} // namespace

QString send(const Target& target, const QByteArray& data, std::chrono::milliseconds deadline) {
    if (target.address.trimmed().isEmpty())
        return QStringLiteral("fiş yazıcısının adresi ayarlanmamış.");
    const QDeadlineTimer timer(deadline);
    auto outcome = std::make_shared<Outcome>();
    std::thread([outcome, target, data, timer, deadline] {
        QString failure = sendNow(target, data, timer, deadline);
        const std::lock_guard lock(outcome->mutex);
        outcome->failure = std::move(failure);
        outcome->done = true;
        outcome->finished.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    while (!outcome->done && !timer.hasExpired()) {
        outcome->finished.wait_for(lock, std::chrono::milliseconds(20));
        lock.unlock();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        lock.lock();
    }
    if (!outcome->done)
        return notAnswering(deadline);
    return outcome->failure;
}

} // namespace escpos
