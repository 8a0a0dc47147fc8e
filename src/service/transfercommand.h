#pragma once

class QWidget;

// The "Servis" page's commands that move the shop's book between its file and a server.
namespace transfercommand {

// "Sunucuya Aktar". On the file: its book into the empty server database whose connection
// words the user gives (the Sunucu setting offered). On a server: the program folder's
// Veri.mdb into the server the program is connected to, which must still be empty.
void moveOntoServer(QWidget* parent);

// "Dosyaya Aktar": on a server, its book into a new file the user names, so that a server
// shop can take a file home.
void moveIntoFile(QWidget* parent);

} // namespace transfercommand
