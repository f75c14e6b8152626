// Moving, sorting, locating, bookmarks, lookups and reading other rows.
#include <gtest/gtest.h>

#include <algorithm>

#include "local_data.h"
#include "platform/core/error.h"
#include "platform/db/field_values.h"

namespace zd::db::testing {
namespace {

// Checks how a dataset is read: moving through rows, sorting them, finding them and visiting them
// without moving. The fixture opens the three teachers on a plain DataSet, and codes() lists COD
// in the present row order through forRow, leaving the current row alone. The sorting and field
// tests build their own sets, because they need ties, nulls, mixed kinds or columns that the
// teachers lack.
class Navigation : public ::testing::Test {
protected:
    void SetUp() override {
        declareTeacherFields(ds);
        ds.setLocalData(teacherRows());
        ds.open();
    }
    std::vector<std::int64_t> codes() {
        std::vector<std::int64_t> out;
        for (int i = 0; i < ds.recordCount(); ++i)
            ds.forRow(i, [&] { out.push_back(ds.fieldValue("COD").asInteger()); });
        return out;
    }
    DataSet ds{"Docentes"};
};

TEST_F(Navigation, WalkingFromFirstToEofVisitsEveryRowOnce) {
    std::vector<std::int64_t> seen;
    // eof turns true only when next() is called on the last row, so that row is still visited and
    // recNo stays 3 afterwards. The backward walk mirrors this with bof.
    for (ds.first(); !ds.eof(); ds.next()) seen.push_back(ds.fieldValue("COD").asInteger());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3}));
    EXPECT_EQ(ds.recNo(), 3);
    for (ds.last(); !ds.bof(); ds.prior()) seen.push_back(ds.fieldValue("COD").asInteger());
    EXPECT_EQ(seen, (std::vector<std::int64_t>{1, 2, 3, 3, 2, 1}));
}

TEST(Sorting, IsStableAcrossSeveralFieldsWithNullsFirst) {
    DataSet ds("Lineas");
    ds.setLocalData(rowSet({{"ASIG", DataType::String, 5},
                            {"DIA", DataType::String, 1},
                            {"ORDEN", DataType::Integer, 0}},
                           {{"MAT", "3", 1},
                            {"FIS", "1", 2},
                            {"MAT", "1", 3},
                            {"MAT", "3", 4},
                            {Value(), "2", 5},
                            {"FIS", "1", 6}}));
    ds.setIndexFieldNames("ASIG;DIA");  // set before the open, as a before-open handler does
    ds.open();
    std::vector<std::int64_t> order;
    for (ds.first(); !ds.eof(); ds.next()) order.push_back(ds.fieldValue("ORDEN").asInteger());
    // The null subject comes first (5), then the two equal FIS/1 rows in their given order (2, 6),
    // then MAT/1 (3), and last the tied MAT/3 rows (1, 4).
    EXPECT_EQ(order, (std::vector<std::int64_t>{5, 2, 6, 3, 1, 4}));
}

// The order of many rows, with many ties, as a stable sort by compareFieldValues over the
// key fields gives it: fixed-width texts with and without their padding, integers beside
// fractions, nulls, and a key of another kind (a boolean, an integer beyond 2^53).
TEST(Sorting, ManyRowsFollowTheFieldComparisonWhateverTheKeysHold) {
    // Each domain lists the values for ASIG and then for VALOR. The last one holds 2^60 and 2^60 +
    // 1, which become the same number when converted to double.
    const std::vector<std::vector<Value>> domains[] = {
        {{"MAT", "MAT  ", "FIS", Value(), "fis", "MA"}, {2, 2.5, Value(), -1, 2.0, 1e-9}},
        {{"B", "A"}, {true, false, Value()}},
        {{"X"}, {Value(std::int64_t{1} << 60), Value((std::int64_t{1} << 60) + 1), 3}},
    };
    for (const auto& domain : domains) {
        std::vector<std::vector<Value>> rows;
        unsigned seed = 7;
        for (int i = 0; i < 300; ++i) {
            // A fixed seed and wrapping unsigned arithmetic give the same rows on each run. The
            // shifts skip the low bits, which repeat quickly in this kind of generator. With at
            // most 36 key pairs for 300 rows, ties are certain.
            seed = seed * 1103515245u + 12345u;
            rows.push_back({domain[0][(seed >> 8) % domain[0].size()],
                            domain[1][(seed >> 16) % domain[1].size()], i});
        }
        DataSet ds("Lineas");
        ds.setLocalData(rowSet({{"ASIG", DataType::FixedString, 6},
                                {"VALOR", DataType::Unknown, 0},
                                {"ORDEN", DataType::Integer, 0}},
                               rows));
        ds.setIndexFieldNames("ASIG;VALOR");
        ds.open();
        std::vector<std::int64_t> order;
        std::vector<std::vector<Value>> keys;
        for (ds.first(); !ds.eof(); ds.next()) {
            order.push_back(ds.fieldValue("ORDEN").asInteger());
            keys.push_back({ds.fieldValue("ASIG"), ds.fieldValue("VALOR")});
        }
        std::vector<std::int64_t> expected(rows.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            expected[i] = static_cast<std::int64_t>(i);
        // The keys were read in sorted order and must go back to input order: order[i] is the
        // input number of the i-th sorted row, so if order[0] is 5, keys[0] goes to stored[5]. The
        // copy only gives the vector its size.
        std::vector<std::vector<Value>> stored = keys;  // the values as the set holds them
        for (std::size_t i = 0; i < stored.size(); ++i)
            stored[static_cast<std::size_t>(order[i])] = keys[i];
        // The list starts as 0, 1, 2 and so on, so a stable sort leaves tied rows in input order,
        // which is what the dataset must reproduce.
        std::stable_sort(expected.begin(), expected.end(), [&](std::int64_t a, std::int64_t b) {
            const auto& x = stored[static_cast<std::size_t>(a)];
            const auto& y = stored[static_cast<std::size_t>(b)];
            const int c = compareFieldValues(DataType::FixedString, x[0], y[0]);
            // VALOR decides only when the ASIG values compare equal.
            return c != 0 ? c < 0 : compareFieldValues(DataType::Unknown, x[1], y[1]) < 0;
        });
        EXPECT_EQ(order, expected) << domain[1].size();
    }
}

TEST_F(Navigation, SortingAnOpenSetKeepsTheCurrentRowWithoutScrolling) {
    ds.next();  // COD 2, bruno
    int scrolls = 0;
    ds.afterScroll = [&](DataSet&) { ++scrolls; };
    // By bytes the lower-case "bruno" goes last, so the current row moves from position 2 to 3
    // while COD 2 stays current; no scroll is reported because the record is the same.
    ds.setIndexFieldNames("NOMBRE");
    EXPECT_EQ(codes(), (std::vector<std::int64_t>{1, 3, 2}));
    EXPECT_EQ(ds.fieldValue("COD"), Value(2));
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_EQ(scrolls, 0);
    EXPECT_THROW(ds.setIndexFieldNames("NADA"), Error);
    // A refused index leaves the earlier one in force.
    EXPECT_EQ(ds.indexFieldNames(), "NOMBRE");
    EXPECT_THROW(ds.setIndexFieldNames("NOMBRE_CIUDAD"), Error);  // calculated: not stored
}

TEST_F(Navigation, LocateExactCaseInsensitiveAndPrefix) {
    struct Case {
        std::string fields;
        std::vector<Value> values;
        LocateOptions options;
        std::int64_t expected;  // COD of the row found, 0 when none
    };
    const Case cases[] = {
        {"NOMBRE", {"bruno"}, {}, 2},
        {"NOMBRE", {"Bruno"}, {}, 0},
        {"NOMBRE", {"BRUNO"}, {.caseInsensitive = true}, 2},
        {"NOMBRE", {"Car"}, {.partialKey = true}, 3},
        {"NOMBRE", {"car"}, {.partialKey = true}, 0},
        {"NOMBRE", {"car"}, {.caseInsensitive = true, .partialKey = true}, 3},
        {"CIUDAD", {"Cali"}, {}, 1},  // fixed width: trailing blanks do not count
        {"CIUDAD;NOMBRE", {"Cali", "Carla"}, {}, 3},
        {"COD", {"2"}, {}, 2},  // converted to the field's type
        {"COD", {Value()}, {}, 0},
        {"CIUDAD", {"Bogotá D.C."}, {}, 0},  // longer than the width: not cut to match
    };
    for (const Case& c : cases) {
        // Starting from row 1 makes a failed search visible: the current row must still be COD 1,
        // which the check below uses when nothing is expected. The "Cali" case also gives 1, so
        // there it is the returned flag that tells.
        ds.first();
        const bool found = ds.locate(c.fields, c.values, c.options);
        EXPECT_EQ(found, c.expected != 0) << c.fields << " " << c.values[0].asString();
        EXPECT_EQ(ds.fieldValue("COD"), Value(c.expected != 0 ? c.expected : 1))
            << c.fields << " " << c.values[0].asString();
    }
    // Two fields with a single value is an error, not a search on the first field alone.
    EXPECT_THROW(ds.locate("COD;NOMBRE", {1}), Error);
}

TEST_F(Navigation, BookmarksFollowTheRowAndFallBackToItsPositionAfterAReopen) {
    ds.last();
    const Bookmark carla = ds.bookmark();
    ds.setIndexFieldNames("NOMBRE");  // Ana, Carla, bruno
    ds.first();
    // Taken when Carla was third, the bookmark finds her second: within one open it follows the
    // row, not the position.
    ds.gotoBookmark(carla);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Carla"));
    EXPECT_EQ(ds.recNo(), 2);

    const Bookmark second = ds.bookmark();
    ds.close();
    ds.setIndexFieldNames("");
    ds.open();
    ds.gotoBookmark(second);  // earlier open: same position, now bruno
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("bruno"));

    const Bookmark gone = ds.bookmark();
    ds.remove();
    try {
        // The set has not been reopened since the bookmark was taken, so a deleted row is reported
        // instead of falling back to whatever now stands at its position.
        ds.gotoBookmark(gone);
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "El registro marcado ya no existe en el conjunto de datos 'Docentes'");
    }
    EXPECT_THROW(ds.gotoBookmark(Bookmark{}), Error);
    ds.insert();
    // A row still being inserted has no place to return to, so its bookmark is not valid.
    EXPECT_FALSE(ds.bookmark().valid());
}

TEST_F(Navigation, LookupReadsWithoutMovingOrEvents) {
    int scrolls = 0;
    ds.afterScroll = [&](DataSet&) { ++scrolls; };
    // Two rows are in Cali, so COD is what picks Carla; the city matches without its padding, as
    // in locate.
    EXPECT_EQ(ds.lookup("CIUDAD;COD", {"Cali", 3}, "NOMBRE"), Value("Carla"));
    // No match gives null and not an error.
    EXPECT_TRUE(ds.lookup("COD", {8}, "NOMBRE").isNull());
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(Navigation, ForRowReadsAnotherRowWithItsCalculatedFieldsAndRestoresAll) {
    // Closed first, so that the open below already runs with the calculation handler bound.
    ds.close();
    int calcs = 0;
    ds.onCalcFields = [&](DataSet& d) {
        ++calcs;
        d.setFieldValue("NOMBRE_CIUDAD", d.fieldValue("NOMBRE").asString() + "*");
    };
    int scrolls = 0;
    ds.afterScroll = [&](DataSet&) { ++scrolls; };
    ds.open();
    ds.edit();
    ds.setFieldValue("NOMBRE", "Editada");
    // Opening and editing may already have counted, so both counters restart to measure only the
    // forRow calls.
    calcs = scrolls = 0;

    std::vector<std::string> seen;
    for (int i = 0; i < ds.recordCount(); ++i)
        ds.forRow(i, [&] { seen.push_back(ds.fieldValue("NOMBRE_CIUDAD").asString()); });
    EXPECT_EQ(seen, (std::vector<std::string>{"Editada*", "bruno*", "Carla*"}));  // row 1: the edit
    // Row 0 is the record being edited, whose calculated value is already present, so the handler
    // runs only for the other two.
    EXPECT_EQ(calcs, 2);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(ds.state(), DataSetState::Edit);
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Editada"));
    EXPECT_EQ(ds.fieldValue("NOMBRE_CIUDAD"), Value("Editada*"));
    EXPECT_TRUE(ds.modified());
    // forRow counts from 0 while recNo counts from 1, so 3 is one past the last of three rows.
    EXPECT_THROW(ds.forRow(3, [] {}), Error);

    // A reading that throws still restores the current record.
    EXPECT_THROW(ds.forRow(2, [] { throw Error("fallo"); }), Error);
    EXPECT_EQ(ds.fieldValue("NOMBRE"), Value("Editada"));
}

TEST(OpenFields, ColumnsBecomeFieldsUntilCloseAndDeclaredFieldsMustExist) {
    DataSet ds("Consulta");
    ds.addField(fieldDef("TOTAL", DataType::Float, 0, FieldKind::Calculated));
    ds.onCalcFields = [](DataSet& d) {
        d.setFieldValue("TOTAL", d.fieldValue("HORAS").asFloat() * 2);
    };
    ds.setLocalData(rowSet({{"HORAS", DataType::SmallInt, 0}, {"FECHA", DataType::DateTime, 0}},
                           {{4, 45474.5}}));
    ds.open();
    // Two columns and the declared TOTAL make three fields. The column fields take indexes 0 and
    // 1, and the calculated field comes after them although it was declared first.
    ASSERT_EQ(ds.fieldCount(), 3);
    EXPECT_EQ(ds.field(0).name(), "HORAS");
    EXPECT_EQ(ds.field(2).name(), "TOTAL");
    EXPECT_EQ(ds.fieldValue("TOTAL"), Value(8.0));
    EXPECT_EQ(ds.fieldValue("FECHA").kind(),
              Value::Kind::DateTime);  // converted to the column type
    ds.close();
    // Closing drops the fields made from columns and renumbers the rest, so TOTAL goes from index
    // 2 back to 0.
    ASSERT_EQ(ds.fieldCount(), 1);
    EXPECT_EQ(ds.field(0).index(), 0);

    DataSet declared("Declarada");
    declared.addField(fieldDef("horas", DataType::Integer));  // names match case-insensitively
    declared.addField(fieldDef("FECHA", DataType::DateTime));
    // The columns come in the opposite order to the declared fields, so they are paired by name,
    // and the declared type wins: the float 45474.25 is read as a DateTime.
    declared.setLocalData(
        rowSet({{"FECHA", DataType::Float, 0}, {"HORAS", DataType::Integer, 0}}, {{45474.25, 6}}));
    declared.open();
    EXPECT_EQ(declared.fieldValue("HORAS"), Value(6));
    EXPECT_EQ(declared.fieldValue("FECHA"), Value(DateTime(45474.25)));
    declared.close();
    declared.addField(fieldDef("FALTA", DataType::String, 4));
    try {
        declared.open();
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(),
                  "La consulta del conjunto de datos 'Declarada' no devuelve la columna 'FALTA'");
    }
    // The failed open must leave the set closed, not half open.
    EXPECT_FALSE(declared.active());
    // The name is already declared, so a second field with it is refused.
    EXPECT_THROW(declared.addField(fieldDef("horas", DataType::Integer)), Error);
}

}  // namespace
}  // namespace zd::db::testing
