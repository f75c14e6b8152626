/*
 * Shows a report one page at a time in a dialog, with zoom, search, printing and PDF export.
 * Buttons and keyboard actions lead to the same few methods, which change the page index, the zoom
 * or the marked item and then call render. render redraws the label from that state alone, so a
 * change to it is not seen until render runs. Page numbers are 1-based at the public methods and
 * 0-based in the fields. Printing and exporting work from the stored report, not from the image on
 * screen.
 */
#include "platform/report/report_preview.h"

#include <algorithm>

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/core/error.h"
#include "platform/report/report_painter.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/window_memory.h"

namespace zd::report {
namespace {

constexpr double kScreenDpi = 96;  // zoom 100 %
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 4.0;
// Zooming multiplies or divides by this, so one step in and one out cancel, except at the limits:
// 3.5 goes in to 4.0 (4.375 cut) and back out to 3.2.
constexpr double kZoomStep = 1.25;
// A letter page whole at 100 %, with the tool row: what the preview opens at when it fits.
const QSize kFirstSize(1000, 1100);

void showError(QWidget* parent, const QString& message) {
    // No standard button is requested, so the box has just the one added below, with its Spanish
    // caption.
    QMessageBox box(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::NoButton,
                    parent);
    box.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    box.exec();
}

void showInformation(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Information, parent->windowTitle(), message, QMessageBox::NoButton,
                    parent);
    box.setObjectName(QStringLiteral("msgInformePreliminar"));
    box.addButton(QStringLiteral("&Aceptar"), QMessageBox::AcceptRole);
    box.exec();
}

// Lower case without accents, so "informacion" finds "INFORMACIÓN".
QString folded(const QString& text) {
    // Decomposition splits an accented letter into its base and a combining mark, and the loop
    // drops the marks: "Ó" becomes "o". "ñ" loses its tilde the same way, so "ano" also finds
    // "año".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString plain;
    plain.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing) plain.append(c.toCaseFolded());
    return plain;
}

// The button is made without a parent; it gets one, and with it an owner, when its layout is put
// in the dialog. The hint doubles as accessible name because captions such as "◀" say little to a
// screen reader.
QToolButton* toolButton(const char* name, const QString& text, const QString& hint) {
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    return button;
}

}  // namespace

QString documentsFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Qt may name a documents folder that does not exist, so its existence is checked before it is
    // offered.
    if (!documents.isEmpty() && QDir(documents).exists()) return documents;
    return QDir::homePath();
}

// Compacts the pages and hands over to the other constructor, so the window has a single form of
// report to deal with.
ReportPreview::ReportPreview(PreparedReport report, QPrinter* printer, QWidget* parent)
    : ReportPreview(compacted(std::move(report)), printer, parent) {}

// The widgets are created without parents and become owned through the scroll area and the
// layouts. printer is kept as a bare pointer and read again at each print, so when given it must
// outlive the preview.
ReportPreview::ReportPreview(CompactReport report, QPrinter* printer, QWidget* parent)
    : QDialog(parent),
      report_(std::move(report)),
      printer_(printer),
      scroll_(new QScrollArea),
      page_(new QLabel),
      pageLabel_(new QLabel),
      zoomLabel_(new QLabel),
      findText_(new QLineEdit) {
    setObjectName(QStringLiteral("frmVistaPreliminar"));
    setWindowTitle(QStringLiteral("Vista preliminar"));
    page_->setObjectName(QStringLiteral("imgPagina"));
    page_->setAccessibleName(QStringLiteral("Página del informe"));
    scroll_->setObjectName(QStringLiteral("scbPaginas"));
    scroll_->setAccessibleName(QStringLiteral("Páginas del informe (Re Pág, Av Pág)"));
    // The scroll area takes ownership of the label but, not being set to resize its widget, leaves
    // its size to render.
    scroll_->setWidget(page_);
    scroll_->setAlignment(Qt::AlignHCenter);
    scroll_->setBackgroundRole(QPalette::Dark);
    pageLabel_->setObjectName(QStringLiteral("lblPagina"));
    zoomLabel_->setObjectName(QStringLiteral("lblZoom"));
    findText_->setObjectName(QStringLiteral("edtBuscar"));
    findText_->setPlaceholderText(QStringLiteral("Buscar texto"));
    findText_->setAccessibleName(QStringLiteral("Buscar texto"));
    findText_->setClearButtonEnabled(true);

    QToolButton* print =
        toolButton("spbImprimir", QStringLiteral("&Imprimir"), QStringLiteral("Imprimir (Ctrl+P)"));
    QToolButton* exportButton = toolButton("spbExportarPdf", QStringLiteral("&Exportar PDF"),
                                           QStringLiteral("Exportar a PDF (Alt+E)"));
    QToolButton* first = toolButton("spbPrimera", QStringLiteral("|◀"),
                                    QStringLiteral("Primera página (Ctrl+Inicio)"));
    QToolButton* previous =
        toolButton("spbAnterior", QStringLiteral("◀"), QStringLiteral("Página anterior (Re Pág)"));
    QToolButton* next = toolButton("spbSiguiente", QStringLiteral("▶"),
                                   QStringLiteral("Página siguiente (Av Pág)"));
    QToolButton* last =
        toolButton("spbUltima", QStringLiteral("▶|"), QStringLiteral("Última página (Ctrl+Fin)"));
    QToolButton* width = toolButton("spbAncho", QStringLiteral("A&ncho"),
                                    QStringLiteral("Ajustar al ancho de la ventana (Alt+N)"));
    QToolButton* whole = toolButton("spbPaginaCompleta", QStringLiteral("&Página"),
                                    QStringLiteral("Página completa (Alt+P)"));
    QToolButton* zoomOut =
        toolButton("spbAlejar", QStringLiteral("−"), QStringLiteral("Alejar (Ctrl+-, -)"));
    QToolButton* zoomIn = toolButton("spbAcercar", QStringLiteral("+"),
                                     QStringLiteral("Acercar (Ctrl++, Ctrl+=, +)"));
    QToolButton* find = toolButton("spbBuscar", QStringLiteral("B&uscar"),
                                   QStringLiteral("Buscar siguiente (Intro)"));
    QToolButton* close =
        toolButton("spbCerrar", QStringLiteral("&Cerrar"), QStringLiteral("Cerrar la vista (Esc)"));

    // Handlers read the current page, zoom and search text when clicked, not when connected. Going
    // before the first page or past the last needs no check here, because showPage clamps the
    // number.
    connect(print, &QToolButton::clicked, this, &ReportPreview::printPages);
    connect(exportButton, &QToolButton::clicked, this, &ReportPreview::exportPdf);
    connect(first, &QToolButton::clicked, this, [this] { showPage(1); });
    connect(previous, &QToolButton::clicked, this, [this] { showPage(currentPage() - 1); });
    connect(next, &QToolButton::clicked, this, [this] { showPage(currentPage() + 1); });
    connect(last, &QToolButton::clicked, this, [this] { showPage(pageCount()); });
    connect(width, &QToolButton::clicked, this, &ReportPreview::fitWidth);
    connect(whole, &QToolButton::clicked, this, &ReportPreview::fitPage);
    connect(zoomOut, &QToolButton::clicked, this, [this] { setZoom(zoom_ / kZoomStep); });
    connect(zoomIn, &QToolButton::clicked, this, [this] { setZoom(zoom_ * kZoomStep); });
    connect(find, &QToolButton::clicked, this, [this] { findNext(findText_->text()); });
    connect(findText_, &QLineEdit::returnPressed, this, [this] { findNext(findText_->text()); });
    connect(close, &QToolButton::clicked, this, &QDialog::accept);

    // One action per command, each key sequence once: two actions on one sequence would
    // make it ambiguous, and neither would run.
    const auto shortcuts = [this](const QList<QKeySequence>& keys, auto slot) {
        // The platform's own bindings can repeat keys that the lists below add by hand, so repeats
        // are removed before the action gets them.
        QList<QKeySequence> distinct;
        for (const QKeySequence& k : keys)
            if (!distinct.contains(k)) distinct << k;
        auto* action = new QAction(this);
        action->setShortcuts(distinct);
        // With the window context the keys work whichever child has the focus. The action must
        // also be added to the dialog, since an action that belongs to no widget never answers its
        // shortcut.
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    const auto shortcut = [&](const QKeySequence& keys, auto slot) { shortcuts({keys}, slot); };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printPages(); });
    shortcut(QKeySequence(Qt::Key_PageUp), [this] { showPage(currentPage() - 1); });
    shortcut(QKeySequence(Qt::Key_PageDown), [this] { showPage(currentPage() + 1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { showPage(pageCount()); });
    // Zoom in by every key a keyboard may give "+" with: Ctrl++, Ctrl+= (the same key without
    // Shift), the keypad's + (with or without Ctrl) and + alone; the find box keeps a typed +.
    QList<QKeySequence> zoomInKeys = QKeySequence::keyBindings(QKeySequence::ZoomIn);
    zoomInKeys << QKeySequence(Qt::CTRL | Qt::Key_Plus) << QKeySequence(Qt::CTRL | Qt::Key_Equal)
               << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal)
               << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Plus) << QKeySequence(Qt::Key_Plus)
               << QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)
               << QKeySequence(
                      QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Plus));
    shortcuts(zoomInKeys, [this] { setZoom(zoom_ * kZoomStep); });
    // Mirrors the zoom-in keys: the platform's bindings, then minus with or without Ctrl, from the
    // main keys or the keypad.
    QList<QKeySequence> zoomOutKeys = QKeySequence::keyBindings(QKeySequence::ZoomOut);
    zoomOutKeys << QKeySequence(Qt::CTRL | Qt::Key_Minus) << QKeySequence(Qt::Key_Minus)
                << QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)
                << QKeySequence(
                       QKeyCombination(Qt::ControlModifier | Qt::KeypadModifier, Qt::Key_Minus));
    shortcuts(zoomOutKeys, [this] { setZoom(zoom_ / kZoomStep); });
    shortcut(QKeySequence(QKeySequence::Find), [this] { findText_->setFocus(); });

    // The list's order is the order on screen, with the page label between the previous and next
    // buttons and the zoom label between the two zoom buttons.
    auto* tools = new QHBoxLayout;
    for (QWidget* widget :
         std::initializer_list<QWidget*>{print, exportButton, first, previous, pageLabel_, next,
                                         last, width, whole, zoomOut, zoomLabel_, zoomIn})
        tools->addWidget(widget);
    tools->addSpacing(12);
    tools->addWidget(findText_);
    tools->addWidget(find);
    tools->addStretch();
    tools->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addWidget(scroll_);
    resize(widgets::fittedToScreen(kFirstSize, screen()));
    scroll_->setFocus();  // the keys go to the pages, not to the find box
    // Fills the labels and the image for the first time; a report without pages gets its own label
    // text and no image.
    render();
}

void ReportPreview::rememberPlaceFor(const QString& user) {
    widgets::rememberWindowPlace(*this, QStringLiteral("vista_preliminar"), user, kFirstSize);
}

// The empty report leaves first, because clamp needs a lower bound no greater than the upper. With
// 12 pages, 13 becomes index 11. Asking for the page already shown returns before the redraw, so
// the scroll position stays; a new page starts at its top.
void ReportPreview::showPage(int number) {
    if (pageCount() == 0) return;
    const int index = std::clamp(number, 1, pageCount()) - 1;
    if (index == current_) return;
    current_ = index;
    render();
    scroll_->verticalScrollBar()->setValue(0);
}

// The buttons, the keys and both fit commands change the zoom through here, so the limits hold for
// all of them.
void ReportPreview::setZoom(double zoom) {
    zoom_ = std::clamp(zoom, kMinZoom, kMaxZoom);
    render();
}

// Gives the zoom at which the page fills the viewport, less 4 pixels each way. A letter page is
// 816 x 1056 pixels at 100 %, so an 820 x 532 viewport gives 816 / 816 = 1.0 by width and 528 /
// 1056 = 0.5 by height; the whole page takes the smaller, 0.5. The result is not clamped here.
double ReportPreview::viewportRatio(bool wholePage) const {
    const double dotsPerMm = kScreenDpi / 25.4;
    const QSize room = scroll_->viewport()->size() - QSize(4, 4);
    const double byWidth = room.width() / (report_.page.widthMm * dotsPerMm);
    const double byHeight = room.height() / (report_.page.heightMm * dotsPerMm);
    return wholePage ? std::min(byWidth, byHeight) : byWidth;
}

void ReportPreview::fitWidth() {
    // Fitting the width may bring the vertical scroll bar; leave room for it.
    const int bar = scroll_->verticalScrollBar()->sizeHint().width();
    // A 16 pixel bar in a scroll area 1000 wide scales the ratio by 0.984. The max avoids dividing
    // by zero when the area has no width.
    setZoom(viewportRatio(false) * (1.0 - double(bar) / std::max(1, scroll_->width())));
}

void ReportPreview::fitPage() {
    setZoom(viewportRatio(true));
}

// Searches text items in page and item order and moves the mark to the first match. Blank text or
// an empty report returns false without a box and leaves the earlier mark in place.
bool ReportPreview::findNext(const QString& text) {
    const QString wanted = folded(text.trimmed());
    if (wanted.isEmpty() || pageCount() == 0) return false;
    // Start just after the marked occurrence when it is on the page shown, else at its top.
    int page = current_;
    // The search goes on after the mark even when the text has changed since. With no mark
    // foundPage_ is -1, which equals no page, so the search starts at item 0.
    int item = foundPage_ == current_ ? foundItem_ + 1 : 0;
    // One visit more than there are pages, so the starting page is seen again from its top. With 3
    // pages and the mark on index 1, item 4, the visits are page 1 from item 5, page 2, page 0,
    // then page 1 from item 0. That last visit finds a sole occurrence again, and the result is
    // still true.
    for (int visited = 0; visited <= pageCount(); ++visited) {
        const PreparedPage shown = report_.pages.page(page);
        const auto& items = shown.items;
        for (; item < static_cast<int>(items.size()); ++item) {
            const PreparedItem& candidate = items[static_cast<std::size_t>(item)];
            if (candidate.kind != PreparedItem::Kind::Text) continue;
            // Both sides are folded the same way, so case and accents do not matter. The match
            // must lie within one item; text split over two items is not found.
            if (!folded(QString::fromStdString(candidate.text)).contains(wanted)) continue;
            // The mark and the page are stored before render, which draws the highlight from them.
            foundPage_ = page;
            foundItem_ = item;
            current_ = page;
            render();
            const RectMm& rect = candidate.rect;
            const double dotsPerMm = kScreenDpi * zoom_ / 25.4;
            // Done after render, because that gives the label its new size. It scrolls to the
            // item's centre with a 50 pixel margin: an item at 100 mm, 40 mm wide, is centred at
            // 120 mm, or pixel 453 at 100 %.
            scroll_->ensureVisible(int((rect.left + rect.width / 2) * dotsPerMm),
                                   int((rect.top + rect.height / 2) * dotsPerMm), 50, 50);
            return true;
        }
        page = (page + 1) % pageCount();
        item = 0;
    }
    // Nothing matched: the mark is cleared and redrawn away before the box opens, while the page
    // shown stays the same.
    foundPage_ = foundItem_ = -1;
    render();
    showInformation(this, QStringLiteral("No se encontró el texto \"%1\".").arg(text.trimmed()));
    return false;
}

// Rebuilds the labels and the page image from the page index, zoom and mark. The page is painted
// anew at the zoomed resolution instead of stretching a picture, so text stays sharp; the cost
// grows with the zoom, a letter page at 400 % being 3264 x 4224 pixels.
void ReportPreview::render() {
    const int count = pageCount();
    pageLabel_->setText(count == 0
                            ? QStringLiteral("Sin páginas")
                            : QStringLiteral("Página %1 de %2").arg(current_ + 1).arg(count));
    zoomLabel_->setText(QStringLiteral("%1 %").arg(qRound(zoom_ * 100)));
    if (count == 0) {
        page_->clear();
        return;
    }
    const PreparedPage shown = report_.pages.page(current_);
    QImage image = pageImage(report_.page, shown, kScreenDpi * zoom_);
    // The mark is drawn on the image only, never on the report, so prints and PDF files do not
    // carry it. It survives turning pages and shows again when its page does.
    if (foundPage_ == current_ && foundItem_ >= 0) {
        const RectMm& rect = shown.items.at(static_cast<std::size_t>(foundItem_)).rect;
        const double dotsPerMm = kScreenDpi * zoom_ / 25.4;
        QPainter painter(&image);
        painter.setPen(QPen(QColor(0, 120, 215), 2));
        // An alpha of 70 out of 255 lets the text show through the fill.
        painter.setBrush(QColor(255, 230, 0, 70));
        painter.drawRect(QRectF(rect.left * dotsPerMm, rect.top * dotsPerMm, rect.width * dotsPerMm,
                                rect.height * dotsPerMm));
    }
    page_->setPixmap(QPixmap::fromImage(image));
    // The label must take the image's size for the scroll bars to cover the whole page.
    page_->resize(image.size());
}

// Works on a printer of its own that copies the name and page layout of the given one. The
// dialog's choices and the orientation set while printing therefore end with this call. Without a
// given printer, Qt's default is the starting point.
void ReportPreview::printPages() {
    QPrinter printer(QPrinter::HighResolution);
    if (printer_) {
        printer.setPrinterName(printer_->printerName());
        printer.setPageLayout(printer_->pageLayout());
    }
    printer.setFromTo(1, pageCount());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgImprimir"));
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    // Leaving the dialog any other way prints nothing and says nothing.
    if (dialog.exec() != QDialog::Accepted) return;
    try {
        printReport(report_, printer);
    } catch (const Error& error) {
        showError(this, QString::fromStdString(error.message()));
    }
}

// Asks for a path, writes the whole report there and confirms it. An empty path ends the export
// quietly, with no file written.
void ReportPreview::exportPdf() {
    widgets::FileChoice choice;
    choice.objectName = QStringLiteral("dlgExportarPdf");
    choice.caption = QStringLiteral("Exportar a PDF");
    choice.directory = documentsFolder();
    choice.suggestedName = suggestedPdfName_;
    choice.filter = QStringLiteral("Archivos PDF (*.pdf)");
    choice.saving = true;
    choice.defaultSuffix = QStringLiteral("pdf");
    const QString path = widgets::chooseFile(this, choice);
    if (path.isEmpty()) return;
    try {
        writePdf(report_, path.toStdString(), pdfMetadata_);
    } catch (const Error& error) {
        showError(this, QString::fromStdString(error.message()));
        // Returning here keeps the box that confirms the saved file from following the error.
        return;
    }
    showInformation(
        this, QStringLiteral("El informe se guardó en %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace zd::report
