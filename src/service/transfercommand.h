#pragma once

class QWidget;

// The "Servis" page's commands that move the shop's book between its file and a server.
namespace transfercommand {

// "Sunucuya Aktar". On the file: its book into the empty server database whose connection
// words the user gives (the Sunucu setting offered), logged in through the user's password
// file. On a server: the program folder's Veri.mdb, opened with the file's password the user
// gives, into the server the program is connected to, which must still be empty.
void moveOntoServer(QWidget* parent);

// "Dosyaya Aktar": on a server, its book into a new file the user names, with the file
// password the user gives, so that a server shop can take a file home.
void moveIntoFile(QWidget* parent);

} // namespace transfercommand
