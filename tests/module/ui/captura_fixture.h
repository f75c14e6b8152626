#pragma once
// A search dialog on its own database: company 1's payroll classes, listed by kQuery in code
// order (1 "Mensual", 5 "15 días", 12 "quincenal"); every request is logged on its
// way to the real database. A target dataset in memory with the columns the lookups write
// (COD_TNOM as a small integer, NOM_TNOM as text), one row, browsing. Dialogs are scripted.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "module/host/qt_application.h"
#include "module/ui/captura.h"
#include "platform/connection/connection.h"
#include "platform/db/dataset.h"
#include "platform/widgets/qt_app.h"
#include "server/backends.h"
#include "support/request_log_connection.h"
#include "support/scripted_dialogs.h"
#include "support/temp_database.h"

namespace zd::test {

inline const StringList kQuery{"SELECT COD_TNOM, NOM_TNOM", "FROM NM_TNOMI", "WHERE COD_EMPR = 1"};

class CapturaTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = server::openSqliteConnection(db.path);
        for (const char* row : {"(1, 1, 'Mensual')", "(1, 12, 'quincenal')", "(1, 5, '15 días')",
                                "(2, 1, 'Otra empresa')"})
            database->execute("DtsPGeneral", std::string("INSERT INTO NM_TNOMI VALUES ") + row, {});
        log.target = database.get();
        db::FieldDef code, name;
        code.name = "COD_TNOM";
        code.type = DataType::SmallInt;
        name.name = "NOM_TNOM";
        name.size = 40;
        target.addField(code);
        target.addField(name);
        server::ResultSet row;
        row.columns = {{"COD_TNOM", DataType::SmallInt, 0}, {"NOM_TNOM", DataType::String, 40}};
        row.rows = {{Value(7), Value("antes")}};
        target.setLocalData(row);
        target.open();
    }

    // Runs the dialog on kQuery (or `query`) with `answer` given the shown dialog.
    bool run(const std::function<void()>& answer, const StringList& variables = {"COD_TNOM"},
             const StringList& destinations = {"COD_TNOM"}, db::DataSet* into = nullptr,
             const StringList& query = kQuery) {
        // The dialog is the active window first (a window another test left behind may still
        // be), so the focus the dialog sets is the application's.
        zd::testing::whenModalShown([answer](QWidget* shown) {
            shown->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(shown));
            answer();
        });
        return dialog.EjecutarCaptura(log, into, query, variables, destinations, values, &titles,
                                      "Tipos de nómina");
    }
    // The current row's value of `column` in the dialog.
    Value current(const std::string& column) const { return dialog.CdsTmp.fieldValue(column); }

    bool application = (module::host::ensureApplication(), true);  // before any widget
    TempDatabase db{"zd_captura"};
    std::unique_ptr<server::Connection> database;
    RequestLogConnection log;
    suite::ScriptedDialogs dialogs;
    suite::DialogsGuard dialogsGuard{&dialogs};
    db::DataSet target{"target"};
    StringList values{"sin cambio"};
    StringList titles;
    module::ui::TCaptura dialog;
};

}  // namespace zd::test
