#pragma once
// Every file box of the program, and what keeps them out of the files they list.
//
// Qt's file box reads into the files it lists (the file model's icon and type come from
// content sniffing when the name alone is ambiguous), and on Linux closing any descriptor of
// a file drops every POSIX lock the process holds on it: a box opened on the database's
// folder would silently release the locks that tell other programs the database is in use
// (database_files.h). So no box of this process reads a file:
// - the boxes are always Qt's own (no platform box, which may sniff in-process), with the
//   icon provider below, which answers by a file's kind and name only, and no custom folder
//   icons;
// - keepFileBoxesOutOfFiles() does the same for the boxes and file-name completers that Qt
//   makes itself (the print dialog's "print to file"), as they are first shown;
// - a chosen file that is one of the open database's files is refused with a message and
//   the box shows again: neither a spreadsheet nor a PDF may be read from or written over it.
#include <QString>

#include <memory>

class QFileDialog;
class QWidget;

namespace zd::widgets {

struct FileChoice {
    QString objectName;     // the box's objectName
    QString caption;        // its title
    QString directory;      // where it opens (the working folder when empty)
    QString suggestedName;  // the file name offered, inside directory
    QString filter;         // "Hojas de cálculo CSV (*.csv)"
    bool saving = false;    // a file to write (may not exist yet) or one to read
    QString defaultSuffix;  // added to a typed name without one ("pdf")
};

// The box for `choice`, parented to `parent`, not shown; wide enough for every column of its
// list.
std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, const FileChoice& choice);

// Runs the box modally: the chosen file's path, or empty when the clerk cancels.
QString chooseFile(QWidget* parent, const FileChoice& choice);

// Process-wide, once a QApplication exists (idempotent): no platform file box; every file
// box and file model Qt shows by itself gets the icon provider above before it paints.
void keepFileBoxesOutOfFiles();

}  // namespace zd::widgets
