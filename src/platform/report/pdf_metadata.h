#pragma once
// What a PDF says about itself, so a document manager files it by more than its name: title,
// author, subject, keywords and the program that made it. QPdfWriter (Qt 6.4) writes only the
// title and the creator into the document information; the rest is added here.
//
// A PDF written with metadata is PDF/A-1b (QPdfWriter's PdfVersion_A1b: fonts embedded, an
// sRGB output intent) and carries the metadata twice, as PDF/A asks, with the same values:
// in its XMP packet (xmpPacket, given to QPdfWriter before the first page) and in a document
// information dictionary appended as an incremental update once the file is finished
// (appendDocumentInformation: a new object, a cross-reference section of its own and a
// trailer pointing back at Qt's, so nothing already written changes).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <string>

namespace zd::report {

struct PdfMetadata {
    std::string title;
    std::string author;
    std::string subject;
    std::string keywords;
    std::string creator;  // the program and its version
    bool empty() const {
        return title.empty() && author.empty() && subject.empty() && keywords.empty() &&
               creator.empty();
    }
};

// The producer both copies name: Qt's PDF engine and its version.
QString pdfProducer();

// The XMP packet of a PDF/A-1b document with `metadata`, made at `created`.
QByteArray xmpPacket(const PdfMetadata& metadata, const QDateTime& created);

// Appends the document information (the same values as xmpPacket) to the finished PDF at
// `path`, which QPdfWriter wrote. Spanish zd::Error when the file cannot be read or written
// or is not such a PDF (no trailer to update); the file is then left as it was.
void appendDocumentInformation(const std::string& path, const PdfMetadata& metadata,
                               const QDateTime& created);

}  // namespace zd::report
