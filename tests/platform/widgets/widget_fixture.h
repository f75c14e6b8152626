/*
 * Gives each test its own open dataset, positioned on the first row, with a data source over it.
 * Derived fixtures add a widget or model as a member and attach it to `source`; being members of
 * the derived class, these are built after this constructor has finished and destroyed before the
 * dataset.
 */
#pragma once
// A small in-memory dataset for the widget tests: COD (integer), NOMBRE (text 10),
// ACTIVO (text 1, "S"/"N"), SUELDO (money) and the calculated DOBLE (COD * 2), with three
// rows. calcRows records the COD of every row calculated.
#include <gtest/gtest.h>

#include <vector>

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/widgets/qt_app.h"

namespace zd::testing {

class WidgetFixture : public ::testing::Test {
protected:
    WidgetFixture() {
        // Must run before any QWidget is created, since Qt requires an existing QApplication for
        // that.
        qtApp();
        addField("COD", DataType::Integer, 0, db::FieldKind::Data, "Código");
        addField("NOMBRE", DataType::String, 10);
        addField("ACTIVO", DataType::String, 1);
        addField("SUELDO", DataType::Money);
        addField("DOBLE", DataType::Integer, 0, db::FieldKind::Calculated);
        // Set before open() so that rows calculated from then on get their DOBLE. A row calculated
        // twice is recorded twice, which lets tests detect needless recalculation.
        ds.onCalcFields = [this](db::DataSet& d) {
            calcRows.push_back(d.fieldByName("COD").asInteger());
            d.fieldByName("DOBLE").setValue(d.fieldByName("COD").asInteger() * 2);
        };
        server::ResultSet rows;
        // There is no column for DOBLE, because its value comes from the handler above.
        rows.columns = {{"COD", DataType::Integer, 0},
                        {"NOMBRE", DataType::String, 10},
                        {"ACTIVO", DataType::String, 1},
                        {"SUELDO", DataType::Float, 0}};
        rows.rows = {{Value(1), Value("Ana"), Value("S"), Value(1000.5)},
                     {Value(2), Value("Bruno"), Value("N"), Value(2000.0)},
                     {Value(3), Value("Carla"), Value("S"), Value(3000.0)}};
        ds.setLocalData(std::move(rows));
        ds.open();
    }

    void addField(const std::string& name, DataType type, int size = 0,
                  db::FieldKind kind = db::FieldKind::Data, const std::string& label = {}) {
        db::FieldDef def;
        def.name = name;
        def.type = type;
        def.size = size;
        def.kind = kind;
        def.label = label;
        ds.addField(def);
    }

    db::DataSet ds{"QryDocentes"};
    // Declared after `ds`, whose address it takes, so it is also destroyed first.
    db::DataSource source{&ds};
    std::vector<std::int64_t> calcRows;
    std::vector<std::string> errors;
};

}  // namespace zd::testing
