#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <vector>

// A receipt printer that speaks ESC/POS: the receipt as text lines at the paper's column
// width through the printer's character table, with the barcode, cut and drawer commands,
// and the ways such a printer is reached (a raw printer queue, a device file, a network
// address).
namespace escpos {

enum class CharacterTable { Pc857, Windows1254 };
enum class Cut { Full, Partial, None };
enum class Drawer { None, Pin2, Pin5 };

// The table number printers most often use for the table; printers differ, so it is a setting.
int usualTableNumber(CharacterTable table);

// The text as the table can print it: a letter the table lacks becomes its nearest form ("TL"
// for the lira sign, with a blank before an amount that follows it; the letter without its
// accent; "?" for anything else). Every Turkish letter is in both tables.
QString printable(const QString& text, CharacterTable table);
// The bytes of printable text in the table.
QByteArray encode(const QString& text, CharacterTable table);

struct Span {
    QString text;
    bool bold = false;
};

// One printed line, already laid out at the column width; double height keeps the columns.
struct Line {
    std::vector<Span> spans;
    bool doubleHeight = false;
    QString text() const;
};

struct Receipt {
    std::vector<Line> lines;
    // Printed as a CODE128 barcode, centred, under the lines; none when empty.
    QString barcode;
    // Blank lines fed after the last line, before the cut.
    int feedLines = 3;
};

struct Options {
    CharacterTable table = CharacterTable::Pc857;
    int tableNumber = 13;
    Cut cut = Cut::Full;
    // Pulsed after the cut when the receipt is a cash sale's.
    Drawer drawer = Drawer::None;
};

// The whole job: reset, the character table, the lines, the barcode, the feed, then the cut
// and, when asked, the drawer pulse last.
QByteArray bytes(const Receipt& receipt, const Options& options, bool openDrawer);

enum class Connection { Driver, Queue, Device, Network };

// Where the bytes go: a printer queue's name, a device file's path, or a host with its port.
struct Target {
    Connection connection = Connection::Driver;
    QString address;
    int port = 9100;
    QString description() const;
};

constexpr std::chrono::milliseconds defaultDeadline{5000};

// Writes the bytes to the printer off the user-interface thread; the window keeps painting,
// and the user's input waits, until the printer has taken them or the deadline has passed.
// A network printer is asked first whether it is ready (cover closed, paper in). Answers why
// nothing was printed, in Turkish, or empty text.
QString send(const Target& target, const QByteArray& data,
             std::chrono::milliseconds deadline = defaultDeadline);

} // namespace escpos
