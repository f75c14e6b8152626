#include "module/host/program_look.h"

#include <vector>

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

#include "platform/widgets/message_boxes.h"
#include "platform/widgets/workstation_numbers.h"

namespace zd::module::host {
namespace {

constexpr double kFormPoints = 8;

// Installs Qt's Spanish catalogues, replacing the ones an earlier call installed.
void installSpanishTranslations(QApplication& app) {
    static std::vector<QPointer<QTranslator>> installed;
    for (const QPointer<QTranslator>& translator : installed)
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator.data();
        }
    installed.clear();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* catalogue : {"qtbase_es", "qt_es"}) {
        auto* translator = new QTranslator(&app);
        if (translator->load(QString::fromLatin1(catalogue), folder) &&
            QCoreApplication::installTranslator(translator))
            installed.emplace_back(translator);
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
    installSpanishTranslations(app);
    // Read before the default below: the workstation's own locale, from its environment.
    widgets::followWorkstationNumbers(QLocale::system());
    // Spain's Spanish: Spanish names, and weeks that start on Monday.
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    useFormFont(app);
    widgets::setMessageBoxTitle("Horario de Docentes");
}

}  // namespace zd::module::host
