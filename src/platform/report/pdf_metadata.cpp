/*
 * Writes one set of document properties into a PDF in two forms: an XML packet built in memory,
 * and an information dictionary appended to a finished file. The packet is only returned as bytes,
 * while the append reads the end of the file, picks the last trailer apart and adds one object
 * that refers back to it. Both forms take the producer from the same function and their dates from
 * the `created` argument, so a caller must pass the same metadata and the same time to both for
 * the copies to agree.
 */
#include "platform/report/pdf_metadata.h"

#include <QFile>
#include <QRegularExpression>
#include <optional>

#include "platform/core/error.h"

namespace zd::report {
namespace {

// Only this much of the end is searched; both keywords of the last trailer must lie inside it.
constexpr qint64 kTailBytes = 4096;  // Qt's trailer and startxref are far shorter

// A text string as UTF-16BE with its byte order mark, in hexadecimal: any character, nothing
// to escape.
QByteArray pdfText(const std::string& utf8) {
    QByteArray bytes("<FEFF");
    // Each unit takes exactly four digits: "é" is E9, padded to 00E9, giving <FEFF00E9>. Without
    // the padding the digits would be grouped wrongly. A character beyond 16 bits comes as two
    // units, so eight digits.
    for (const char16_t unit : QString::fromStdString(utf8).toStdU16String())
        bytes += QByteArray::number(static_cast<int>(unit), 16).rightJustified(4, '0').toUpper();
    return bytes + '>';
}

// The time is converted to UTC first, which is why the offset can be a constant: 14:30 at +02:00
// is written as 123000+00'00'.
QByteArray pdfDate(const QDateTime& when) {
    return "(D:" + when.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "+00'00')";
}

QString xmpDate(const QDateTime& when) {
    return when.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + QStringLiteral("+00:00");
}

QString xml(const std::string& text) {
    return QString::fromStdString(text).toHtmlEscaped();
}

// What the update needs of the last trailer Qt wrote.
struct Trailer {
    qint64 size = 0;       // objects so far: the new one gets this number
    QByteArray root;       // "6 0 R"
    QByteArray id;         // "[ <…> <…> ]", or empty
    qint64 startXref = 0;  // the cross-reference section the update points back at
};

std::optional<Trailer> lastTrailer(const QByteArray& tail) {
    const qsizetype start = tail.lastIndexOf("startxref");
    // Searches backwards from startxref, so an earlier trailer within the tail is not the one
    // taken.
    const qsizetype trailer = tail.lastIndexOf("trailer", start);
    if (start < 0 || trailer < 0) return std::nullopt;
    const QByteArray dictionary = tail.mid(trailer, start - trailer);
    const QString text = QString::fromLatin1(dictionary);
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral(R"(/Size\s+(\d+))")).match(text);
    const QRegularExpressionMatch root =
        QRegularExpression(QStringLiteral(R"(/Root\s+(\d+\s+\d+\s+R))")).match(text);
    const QRegularExpressionMatch id =
        QRegularExpression(QStringLiteral(R"(/ID\s*(\[[^\]]*\]))")).match(text);
    const QRegularExpressionMatch xref = QRegularExpression(QStringLiteral(R"(^startxref\s+(\d+))"))
                                             .match(QString::fromLatin1(tail.mid(start)));
    // The ID may be absent; without the size, the root or the offset no update can be built.
    if (!size.hasMatch() || !root.hasMatch() || !xref.hasMatch()) return std::nullopt;
    Trailer found;
    found.size = size.captured(1).toLongLong();
    found.root = root.captured(1).toLatin1();
    found.id = id.hasMatch() ? id.captured(1).toLatin1() : QByteArray();
    found.startXref = xref.captured(1).toLongLong();
    return found;
}

QByteArray informationDictionary(const PdfMetadata& m, const QDateTime& created) {
    QByteArray d("<<\n");
    // Empty values leave no entry, as in xmpPacket; the producer and both dates are written
    // regardless.
    const auto entry = [&d](const char* key, const std::string& value) {
        if (!value.empty()) d += QByteArray("/") + key + ' ' + pdfText(value) + '\n';
    };
    entry("Title", m.title);
    entry("Author", m.author);
    entry("Subject", m.subject);
    entry("Keywords", m.keywords);
    entry("Creator", m.creator);
    entry("Producer", pdfProducer().toStdString());
    d += "/CreationDate " + pdfDate(created) + "\n/ModDate " + pdfDate(created) + "\n>>";
    return d;
}

// Only builds the error; the caller throws it.
Error notUpdated(const std::string& path, const std::string& why) {
    return Error("No se pudieron escribir los datos del documento en el PDF '" + path +
                 "': " + why);
}

}  // namespace

QString pdfProducer() {
    return QStringLiteral("Qt " QT_VERSION_STR);
}

QByteArray xmpPacket(const PdfMetadata& m, const QDateTime& created) {
    const QString when = xmpDate(created);
    QString x = QStringLiteral("<?xpacket begin=\"") + QChar(0xFEFF) +
                QStringLiteral(
                    "\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                    "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                    "<rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n");
    x += QStringLiteral(
        "<rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n");
    x += QStringLiteral("<dc:format>application/pdf</dc:format>\n");
    // Each value is filled into its own fragment before joining x, so a "%1" inside a title is not
    // taken for a placeholder later.
    if (!m.title.empty())
        x += QStringLiteral(
                 "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li></rdf:Alt>"
                 "</dc:title>\n")
                 .arg(xml(m.title));
    if (!m.author.empty())
        x += QStringLiteral("<dc:creator><rdf:Seq><rdf:li>%1</rdf:li></rdf:Seq></dc:creator>\n")
                 .arg(xml(m.author));
    if (!m.subject.empty())
        x += QStringLiteral(
                 "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">%1</rdf:li>"
                 "</rdf:Alt></dc:description>\n")
                 .arg(xml(m.subject));
    x += QStringLiteral("</rdf:Description>\n");
    x += QStringLiteral(
        "<rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n");
    if (!m.keywords.empty())
        x += QStringLiteral("<pdf:Keywords>%1</pdf:Keywords>\n").arg(xml(m.keywords));
    x += QStringLiteral("<pdf:Producer>%1</pdf:Producer>\n</rdf:Description>\n")
             .arg(pdfProducer().toHtmlEscaped());
    x += QStringLiteral(
        "<rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n");
    if (!m.creator.empty())
        x += QStringLiteral("<xmp:CreatorTool>%1</xmp:CreatorTool>\n").arg(xml(m.creator));
    // One arg() call replaces every %1, so the three dates are identical.
    x += QStringLiteral(
             "<xmp:CreateDate>%1</xmp:CreateDate>\n<xmp:ModifyDate>%1</xmp:ModifyDate>\n"
             "<xmp:MetadataDate>%1</xmp:MetadataDate>\n</rdf:Description>\n")
             .arg(when);
    x += QStringLiteral(
        "<rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
        "<pdfaid:part>1</pdfaid:part>\n<pdfaid:conformance>B</pdfaid:conformance>\n"
        "</rdf:Description>\n</rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>");
    return x.toUtf8();
}

void appendDocumentInformation(const std::string& path, const PdfMetadata& metadata,
                               const QDateTime& created) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadWrite)) throw notUpdated(path, file.errorString().toStdString());
    const qint64 length = file.size();
    file.seek(std::max<qint64>(0, length - kTailBytes));
    const std::optional<Trailer> trailer = lastTrailer(file.read(kTailBytes));
    // Nothing has been written yet, so the file is unchanged when this throws.
    if (!trailer) throw notUpdated(path, "no es un PDF completo");

    QByteArray update = "\n";
    // Offsets count from the start of the file: with a length of 1000 and the leading line break,
    // the object begins at 1001.
    const qint64 object = length + update.size();
    update += QByteArray::number(trailer->size) + " 0 obj\n" +
              informationDictionary(metadata, created) + "\nendobj\n";
    // Taken after the object is added and before the table, so it points at the word xref.
    const qint64 xref = length + update.size();
    // One section with one entry, which the format fixes at 20 bytes: ten digits of offset, five
    // of generation, the letter and the separators, including the blank before the line break.
    update += "xref\n" + QByteArray::number(trailer->size) + " 1\n" +
              QByteArray::number(object).rightJustified(10, '0') + " 00000 n \n";
    // Object numbers start at 0, so a Size of 25 makes the new object 25 and the new Size 26. The
    // root is repeated because readers start from this trailer.
    update += "trailer\n<<\n/Size " + QByteArray::number(trailer->size + 1) + "\n/Root " +
              trailer->root + "\n/Info " + QByteArray::number(trailer->size) + " 0 R\n";
    if (!trailer->id.isEmpty()) update += "/ID " + trailer->id + "\n";
    update += "/Prev " + QByteArray::number(trailer->startXref) + "\n>>\nstartxref\n" +
              QByteArray::number(xref) + "\n%%EOF\n";

    // Reading the tail moved the position; the offsets above hold only if the update starts
    // exactly at the old end.
    file.seek(length);
    // QFile buffers its writes, so a full disk may show only at the flush.
    if (file.write(update) != update.size() || !file.flush()) {
        // Read before resize, which may replace the error.
        const std::string why = file.errorString().toStdString();
        file.resize(length);  // as Qt left it, a whole PDF without the update
        throw notUpdated(path, why);
    }
}

}  // namespace zd::report
