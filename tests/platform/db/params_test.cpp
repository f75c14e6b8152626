// Query parameters: by name and position, one value per name, typed setters.
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/db/params.h"

namespace zd::db {
namespace {

// Sets parameters through one reference and reads them back through another: by position, by name
// in either case, and in the list made for the server. The first test follows repeated names: four
// parameters are added but two go out, in order of first appearance and spelled as first added.
// The second follows one parameter through conversion, a refused value and changes of type.
TEST(Params, ANameUsedTwiceIsOneValueAndGoesToTheServerOnce) {
    Params params;
    params.add("P_COD_EMPR", DataType::Integer);
    params.add("P_COD_EMPL", DataType::Float);
    params.add("p_cod_empr", DataType::Integer);
    params.add("P_COD_EMPL", DataType::Float);
    params.byName("P_COD_EMPR").setAsInteger(3);
    // Position 3 is the second P_COD_EMPL, so the value must also show at position 1, where the
    // name was first added.
    params[3].setValue(1234567.0);
    EXPECT_EQ(params[2].value(), Value(3));
    EXPECT_EQ(params[1].value(), Value(1234567.0));

    const std::vector<server::Param> sent = params.toServer();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "P_COD_EMPR");
    EXPECT_EQ(sent[0].type, DataType::Integer);
    EXPECT_EQ(sent[0].value, Value(3));
    EXPECT_EQ(sent[1].name, "P_COD_EMPL");
    EXPECT_EQ(sent[1].value, Value(1234567.0));

    // Sent again: the values and types as they are now, and a parameter added since.
    params.byName("p_cod_empl").setAsString("77");
    params.add("P_ANO", DataType::SmallInt).setAsSmallInt(2024);
    const std::vector<server::Param>& again = params.toServer();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[1].type, DataType::String);
    EXPECT_EQ(again[1].value, Value("77"));
    EXPECT_EQ(again[2].name, "P_ANO");
    EXPECT_EQ(again[2].value, Value(2024));
}

TEST(Params, SettersConvertAndTypedSettersSetTheType) {
    Params params;
    Param& p = params.add("COD_EMPR", DataType::SmallInt);
    // setValue converts to the declared type: the text 12 is held as the number 12 and the type
    // stays SmallInt.
    p.setValue("12");
    EXPECT_EQ(p.value(), Value(12));
    EXPECT_THROW(p.setAsSmallInt(40000), Error);  // out of range: nothing changes
    EXPECT_EQ(p.value(), Value(12));
    EXPECT_EQ(p.dataType(), DataType::SmallInt);
    p.setAsString("NM");
    EXPECT_EQ(p.dataType(), DataType::String);
    p.setAsDateTime(DateTime(45000.0));
    EXPECT_EQ(p.value(), Value(DateTime(45000.0)));
    p.clear();
    EXPECT_TRUE(p.isNull());
    try {
        params.byName("NRO_CONT");
        FAIL() << "sin error";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Parámetro 'NRO_CONT' no encontrado");
    }
    // For an unknown name find answers null where byName throws.
    EXPECT_EQ(params.find("nro_cont"), nullptr);
}

}  // namespace
}  // namespace zd::db
