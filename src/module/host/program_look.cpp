#include "module/host/program_look.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/widgets/message_boxes.h"

namespace zd::module::host {
namespace {

constexpr double kFormPoints = 8;

void installSpanishTranslations(QApplication& app) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_es", "qt_es"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder))
            QCoreApplication::installTranslator(translator);
        else
            delete translator;
    }
}

void useFormFont(QApplication& app) {
    const QString family = QStringLiteral("Liberation Sans");
    if (!QFontDatabase::families().contains(family)) return;
    QFont font(family);
    font.setPointSizeF(kFormPoints);
    app.setFont(font);
}

}  // namespace

void applyProgramLook(QApplication& app) {
    static bool applied = false;
    if (applied) return;
    applied = true;
    // Spain's Spanish: Spanish names, and weeks that start on Monday.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    installSpanishTranslations(app);
    useFormFont(app);
    widgets::setMessageBoxTitle("Horario de Docentes");
}

}  // namespace zd::module::host
