#include "module/host/program_look.h"

#include <algorithm>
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

constexpr double kLeastPoints = 8;  // the size the layouts were drawn for

// The desktop's text size in points (its theme's general font), read from the platform
// theme, so an earlier call of ours does not count.
double desktopPoints() {
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    const double points =
        desktop.pointSizeF() > 0 ? desktop.pointSizeF() : desktop.pixelSize() * 72.0 / 96;
    return std::max(kLeastPoints, points);
}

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
    font.setPointSizeF(desktopPoints());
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
