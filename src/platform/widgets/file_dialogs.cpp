#include "platform/widgets/file_dialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMimeDatabase>
#include <QPointer>
#include <QTreeView>

#include "platform/core/database_files.h"
#include "platform/widgets/message_boxes.h"

namespace zd::widgets {
namespace {

// Icon and type of a file from its kind and its name's extension; never from its contents.
class ContentBlindIconProvider final : public QAbstractFileIconProvider {
public:
    QIcon icon(IconType type) const override { return QAbstractFileIconProvider::icon(type); }
    QIcon icon(const QFileInfo& info) const override {
        if (info.isDir()) return icon(Folder);
        const QMimeType mime = byName(info);
        const QIcon themed = QIcon::fromTheme(mime.iconName());
        return themed.isNull() ? icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) return QStringLiteral("Carpeta");
        const QMimeType mime = byName(info);
        if (mime.isDefault() || mime.comment().isEmpty()) return QStringLiteral("Archivo");
        return mime.comment();
    }

private:
    QMimeType byName(const QFileInfo& info) const {
        return mimes_.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase mimes_;
};

QAbstractFileIconProvider& blindProvider() {
    // Lives as long as the process: Qt's boxes and models keep a plain pointer to it.
    static auto* provider = new ContentBlindIconProvider;
    return *provider;
}

void blind(QFileDialog& box) {
    box.setOption(QFileDialog::DontUseNativeDialog);
    box.setOption(QFileDialog::DontUseCustomDirectoryIcons);
    if (box.iconProvider() != &blindProvider()) box.setIconProvider(&blindProvider());
}

void blind(QFileSystemModel& model) {
    model.setOption(QFileSystemModel::DontUseCustomDirectoryIcons);
    if (model.iconProvider() != &blindProvider()) model.setIconProvider(&blindProvider());
}

// Gives the boxes and file models Qt makes itself the provider before they list a file: a
// box makes its model first, then its widgets (each one's arrival a ChildAdded of the box, still
// inside its constructor), and only then lists its folder — in a thread of its own, which
// would otherwise read the files with Qt's provider. As its window is polished (before it is
// shown) the box itself gets the provider too.
class FileBoxWatcher final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::ChildAdded && type != QEvent::Polish) return false;
        auto* box = qobject_cast<QFileDialog*>(watched);
        if (!box) {
            if (type == QEvent::Polish)
                if (auto* dialog = qobject_cast<QDialog*>(watched)) blindModels(*dialog);
            return false;
        }
        blindModels(*box);
        if (type == QEvent::Polish) blind(*box);
        return false;
    }

private:
    static void blindModels(QObject& owner) {
        for (QFileSystemModel* model : owner.findChildren<QFileSystemModel*>()) blind(*model);
    }
};

// Qt's first sizes cut the list's date column ("Última modificación"): every column at least
// as wide as its title (wider ones, as the clerk left them, stay), and the box wide enough to
// show them all.
void showColumnsWhole(QFileDialog& box) {
    auto* list = box.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!list) return;
    QHeaderView& titles = *list->header();
    for (int column = 0; column < titles.count(); ++column)
        if (titles.sectionSize(column) < titles.sectionSizeHint(column))
            titles.resizeSection(column, titles.sectionSizeHint(column));
    box.resize(box.sizeHint().expandedTo(QSize(780, 460)));
}

}  // namespace

std::unique_ptr<QFileDialog> newFileDialog(QWidget* parent, const FileChoice& choice) {
    auto box =
        std::make_unique<QFileDialog>(parent, choice.caption, choice.directory, choice.filter);
    blind(*box);  // before the event loop runs: the model has painted nothing yet
    box->setObjectName(choice.objectName);
    box->setAcceptMode(choice.saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box->setFileMode(choice.saving ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (!choice.defaultSuffix.isEmpty()) box->setDefaultSuffix(choice.defaultSuffix);
    if (!choice.suggestedName.isEmpty()) box->selectFile(choice.suggestedName);
    showColumnsWhole(*box);
    return box;
}

QString chooseFile(QWidget* parent, const FileChoice& choice) {
    const std::unique_ptr<QFileDialog> box = newFileDialog(parent, choice);
    while (box->exec() == QDialog::Accepted && !box->selectedFiles().isEmpty()) {
        const QString path = box->selectedFiles().constFirst();
        if (!isDatabaseFile(QFile::encodeName(path).toStdString())) return path;
        showErrorBox(box.get(), "El archivo '" + QDir::toNativeSeparators(path).toStdString() +
                                    "' es la base de datos del programa: elija otro archivo.");
    }
    return {};
}

void keepFileBoxesOutOfFiles() {
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    static QPointer<FileBoxWatcher> watcher;  // goes with the application
    if (!qApp) return;
    if (!watcher) watcher = new FileBoxWatcher(qApp);
    qApp->installEventFilter(watcher);  // again at each call: first among the filters
}

}  // namespace zd::widgets
