#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <vector>

// Reads what was sent to a receipt printer back into lines of text and the commands around
// them, as a printer would act on them. Only the Turkish letters are known above ASCII; any
// other byte there reads as "¿", and an unknown command is listed as "?" with its byte.
struct PrintedLine {
    QString text;
    QString boldText; // the letters printed bold, in order
    bool doubleHeight = false;
};

struct PrintedReceipt {
    std::vector<PrintedLine> lines;
    // In the order sent: "init", "table 13", "bold 1", "size 1", "align 1", "feed 3",
    // "cut full", "cut partial", "drawer pin2", "drawer pin5", "barcode CODE128 1234",
    // "status 4", "? 0x1c".
    QStringList commands;
    QStringList texts() const;
    QString joined() const { return texts().join(u'\n'); }
};

// The character table is chosen by the number sent with "ESC t": 13 reads as PC857 and 48 as
// Windows-1254 unless other numbers are given.
PrintedReceipt readEscPos(const QByteArray& bytes, int pc857Number = 13,
                          int windows1254Number = 48);

// A network receipt printer on 127.0.0.1: it keeps every byte it is sent and answers the
// status questions (DLE EOT n) with the bytes set here, or not at all when it is mute.
class FakeNetworkPrinter : public QObject {
public:
    FakeNetworkPrinter();
    quint16 port() const { return server_.serverPort(); }
    QByteArray received() const { return received_; }
    // True once a client has connected and closed again.
    bool finished() const { return finished_; }
    void setMute(bool mute) { mute_ = mute; }
    void setStatus(char offline, char paper) {
        offline_ = offline;
        paper_ = paper;
    }

private:
    void read(QTcpSocket* socket);

    QTcpServer server_;
    QByteArray received_;
    bool finished_ = false;
    bool mute_ = false;
    char offline_ = 0x12; // the fixed bits a ready printer answers with
    char paper_ = 0x12;
};
