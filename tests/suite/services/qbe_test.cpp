/*
 * Checks how TZSDBQbe turns a user's criteria into a condition added to a dataset's base query,
 * with each value sent as a bound parameter. The fixture gives the dataset its server and text,
 * then hands it to the component; Inicializar takes the current text as the base, and Zquery or
 * apply reopens the dataset with a condition after it. Most tests apply criteria and compare the
 * teacher codes that come back, while others compare the SQL text itself. The last criteria
 * applied are remembered, to be offered again by Click and kept when new ones are refused.
 */
#include "suite/services/qbe.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/plain_text.h"
#include "platform/core/text.h"
#include "suite_fixture.h"

namespace zd::suite {
namespace {

using Criterion = TZSDBQbe::Criterion;

// A text column as the server folds it for a comparison without case or accents.
std::string plain(const std::string& column) {
    // Expected texts are compared character by character, so this has to repeat the component's
    // expression exactly: accents are replaced first and the result is put in upper case.
    return "UPPER(TRANSLATE(" + column + ", " + sqlQuoted(kAccentedLetters) + ", " +
           sqlQuoted(kPlainLetters) + "))";
}

// Teachers of company 1 (and one of company 2) with their contracts' entry dates.
class QueryByExample : public SuiteDatabase {
protected:
    void SetUp() override {
        // The base class goes first because the inserts and the connection below depend on it.
        SuiteDatabase::SetUp();
        exec(
            "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL, APE_EMPL) VALUES"
            " (1, 10, 'Ana', 'D''Alessandro'), (1, 20, 'José', 'Núñez'),"
            " (1, 30, 'Luis', 'Pérez'), (2, 40, 'Ana', 'Otra empresa')");
        addContract(10, DateTime::fromDate(2019, 3, 1));
        addContract(20, DateTime::fromDate(2020, 2, 1));
        addContract(30, DateTime::fromDate(2021, 7, 15));

        teachers.providerName = "DtsPTemporal";
        teachers.remoteServer = &connection.server();
        teachers.sql().add("SELECT COD_EMPL, NOM_EMPL, APE_EMPL FROM BI_EMPLE");
        teachers.sql().add("WHERE COD_EMPR = 1");
        qbe.SetDataset(&teachers);
        // Tag 1 says that the base query already has a WHERE, so conditions are joined with AND;
        // with 0 they begin with WHERE.
        qbe.Tag = 1;
        // Has to follow the SQL lines above, since the text found now becomes the base for every
        // later condition.
        qbe.Inicializar(false);
        qbe.Zquery(" AND 1=0");  // fields, no rows
    }

    // Always company 1 and contract number 'C1'; a test that needs a second contract for a teacher
    // must insert it with another number.
    void addContract(double employee, DateTime entry) {
        exec(
            "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, FEC_INGR) VALUES (1, :E, 'C1', "
            ":F)",
            {{"E", DataType::Float, Value(employee)}, {"F", DataType::DateTime, Value(entry)}});
    }

    // Moves the dataset's own cursor and leaves it at the end. Codes come in the order of the rows
    // and repeat when a teacher has several rows.
    static std::vector<std::int64_t> codes(db::DataSet& dataSet) {
        std::vector<std::int64_t> out;
        for (dataSet.first(); !dataSet.eof(); dataSet.next())
            out.push_back(dataSet.fieldValue("COD_EMPL").asInteger());
        return out;
    }

    // Declared before qbe and so destroyed after it, because qbe is given a pointer to this
    // dataset.
    db::ClientDataSet teachers{"CdsTmp"};
    TZSDBQbe qbe;
};

TEST_F(QueryByExample, ZqueryAppendsTheTextToTheBaseQuery) {
    EXPECT_TRUE(teachers.active());
    EXPECT_TRUE(teachers.isEmpty());
    EXPECT_NE(teachers.findField("NOM_EMPL"), nullptr);

    // Each call starts again from the base: the " AND 1=0" of SetUp is gone here, and the next
    // condition does not pile up on this one.
    qbe.Zquery("");
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{10, 20, 30}));
    EXPECT_EQ(teachers.commandText(),
              "SELECT COD_EMPL, NOM_EMPL, APE_EMPL FROM BI_EMPLE\r\nWHERE COD_EMPR = 1\r\n");

    qbe.Zquery(" AND COD_EMPL > 15");
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{20, 30}));
}

TEST_F(QueryByExample, ConditionTextHoldsAParameterForEveryValue) {
    struct Case {
        int tag;
        bool upper;
        std::vector<Criterion> criteria;
        std::string expected;
    };
    // Operators in words become their SQL signs, and field names come out as the query spells
    // them. Parameters are numbered by criterion from 1. Only text columns are folded when
    // SQLUpperCase is on: NOM_EMPL is wrapped while COD_EMPL gets a cast to FLOAT. "contiene" adds
    // an ESCAPE clause so that a typed % can be matched as itself.
    const std::vector<Case> cases = {
        {1, false, {}, ""},
        {1, false, {{"COD_EMPL", ">=", " 20 "}}, " AND COD_EMPL >= CAST(:QBE_VALOR_1 AS FLOAT)"},
        {0, false, {{"cod_empl", "<>", "2.5"}}, " WHERE COD_EMPL <> CAST(:QBE_VALOR_1 AS FLOAT)"},
        {1, false, {{"APE_EMPL", "=", "D'Alessandro"}}, " AND APE_EMPL = :QBE_VALOR_1"},
        {1,
         true,
         {{"NOM_EMPL", "like", "jo%"}},
         " AND " + plain("NOM_EMPL") + " LIKE :QBE_VALOR_1"},
        {0,
         true,
         {{"NOM_EMPL", "es igual a", "Ana"}, {"COD_EMPL", "es menor que", "30"}},
         " WHERE " + plain("NOM_EMPL") +
             " = :QBE_VALOR_1 AND COD_EMPL < CAST(:QBE_VALOR_2 AS FLOAT)"},
        {1, false, {{"NOM_EMPL", "contiene", "a"}}, " AND NOM_EMPL LIKE :QBE_VALOR_1 ESCAPE '\\'"},
    };
    for (const Case& c : cases) {
        qbe.Tag = c.tag;
        qbe.SQLUpperCase = c.upper;
        EXPECT_EQ(qbe.conditionText(c.criteria), c.expected) << c.expected;
    }
}

TEST_F(QueryByExample, EveryValueIsBoundAsTyped) {
    // A null character inside a name: as SQL text it ended the statement there.
    const std::string withNull("Ana\0B", 5);
    exec("INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL) VALUES (1, 50, :N)",
         {{"N", DataType::String, Value(withNull)}});
    // The value is five characters long with the null as the fourth; cut there, it would be "Ana"
    // and find teacher 10 instead of 50.
    qbe.apply({{"NOM_EMPL", "=", withNull}});
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{50}));
    EXPECT_EQ(teachers.params().byName("QBE_VALOR_1").value().asString(), withNull);

    // The same parameter name now holds a number: it takes the number's type.
    qbe.apply({{"COD_EMPL", ">", "1e300"}});
    EXPECT_TRUE(teachers.isEmpty());
    // Codes 10 and 20 are below 20.5, and of those two only D'Alessandro has an apostrophe, so 10
    // alone remains.
    qbe.apply({{"COD_EMPL", "<", "20.5"}, {"APE_EMPL", "LIKE", "%'%"}});
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{10}));
    EXPECT_EQ(teachers.params().byName("QBE_VALOR_1").dataType(), DataType::Float);
}

TEST_F(QueryByExample, AnApostropheInAValueNeitherBreaksNorWidensTheQuery) {
    qbe.apply({{"APE_EMPL", "=", "D'Alessandro"}});
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{10}));

    // The whole value is compared as a surname, which nobody has. Were it part of the SQL text,
    // its OR would be true for every row.
    qbe.apply({{"APE_EMPL", "=", "x' OR '1'='1"}});
    EXPECT_TRUE(teachers.isEmpty());

    // The same with the folded comparison, where the value also carries a closing parenthesis to
    // match the functions around the column.
    qbe.SQLUpperCase = true;
    qbe.apply({{"NOM_EMPL", "=", "ana') OR ('1'='1"}});
    EXPECT_TRUE(teachers.isEmpty());
}

TEST_F(QueryByExample, UpperCaseCriteriaIgnoreLetterCaseAlsoForAccentedLetters) {
    qbe.SQLUpperCase = true;
    // Both sides are folded, so the typed "josé" and the stored "José" meet as "JOSE". With LIKE,
    // unlike the operators in words, the typed % stays a wildcard.
    qbe.apply({{"NOM_EMPL", "=", "josé"}});
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{20}));
    qbe.apply({{"APE_EMPL", "LIKE", "NÚ%"}});
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{20}));
}

// The clerk's operators in words find names however he writes case and accents; what he
// types is taken literally, his % and _ too.
TEST_F(QueryByExample, WordOperatorsFindTextsWithoutRegardToCaseOrAccents) {
    // These two surnames tell a literal sign from a wildcard: as wildcards, "100%" and "100_"
    // would each find both 50 and 60, but the first must find 50 alone and the second nobody.
    exec(
        "INSERT INTO BI_EMPLE (COD_EMPR, COD_EMPL, NOM_EMPL, APE_EMPL) VALUES"
        " (1, 50, 'María', '100% Pérez'), (1, 60, 'MARIO', '100 Pardo')");
    qbe.SQLUpperCase = true;
    // Teacher 40 is also called Ana but belongs to company 2, so the base query keeps her out of
    // every list. The blanks around " maria " are dropped before comparing.
    const std::vector<std::pair<Criterion, std::vector<std::int64_t>>> cases = {
        {{"APE_EMPL", "contiene", "nuñ"}, {20}},
        {{"APE_EMPL", "contiene", "NUN"}, {20}},
        {{"APE_EMPL", "contiene", "perez"}, {30, 50}},
        {{"APE_EMPL", "empieza por", "100%"}, {50}},
        {{"APE_EMPL", "empieza por", "100_"}, {}},
        {{"NOM_EMPL", "es igual a", " maria "}, {50}},
        {{"NOM_EMPL", "es distinto de", "ana"}, {20, 30, 50, 60}},
        {{"NOM_EMPL", "empieza por", "Mari"}, {50, 60}},
    };
    for (const auto& [criterion, expected] : cases) {
        qbe.apply({criterion});
        EXPECT_EQ(codes(teachers), expected) << criterion.op << " " << criterion.value;
    }
    // The description for the user accepts the short "EMPIEZA", drops outer blanks, puts signs
    // into words and joins the criteria with "y".
    EXPECT_EQ(qbe.criteriaText({{"NOM_EMPL", "EMPIEZA", " Mari"}, {"COD_EMPL", ">", "5"}}),
              "NOM_EMPL empieza por «Mari» y COD_EMPL es mayor que «5»");
}

// A linked field compares its columns of another table, inside the condition the program
// wrote; the value is still one parameter.
TEST_F(QueryByExample, ALinkedFieldMatchesAnyOfItsColumnsInItsCondition) {
    exec("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT) VALUES (1, 20, 'C2')");  // José: two
    db::ClientDataSet contracts{"QryNmContr"};
    contracts.providerName = "DtsPNmContr";
    contracts.remoteServer = &connection.server();
    contracts.setCommandText("SELECT COD_EMPL, NRO_CONT FROM NM_CONTR WHERE COD_EMPR = 1");
    TZSDBQbe byTeacher;
    byTeacher.SetDataset(&contracts);
    byTeacher.Tag = 1;
    byTeacher.SQLUpperCase = true;
    // The comparison takes the place of {} in the condition. The third expression, the full name,
    // is what lets "josé núñez" be found, since neither the name nor the surname holds both words.
    byTeacher.addLinkedField({"DOCENTE",
                              "Docente",
                              "COD_EMPL IN (SELECT COD_EMPL FROM BI_EMPLE WHERE COD_EMPR = "
                              "NM_CONTR.COD_EMPR AND {})",
                              {"NOM_EMPL", "APE_EMPL", "TRIM(NOM_EMPL) || ' ' || TRIM(APE_EMPL)"}});
    byTeacher.Inicializar(true);
    // José appears twice because he has two contracts. For "es distinto de" no column may equal
    // the value: teacher 10 is left out because his name is Ana, although his surname differs.
    const std::vector<std::pair<Criterion, std::vector<std::int64_t>>> cases = {
        {{"docente", "contiene", "jose"}, {20, 20}},
        {{"DOCENTE", "contiene", "josé núñez"}, {20, 20}},
        {{"DOCENTE", "contiene", "PÉR"}, {30}},
        {{"DOCENTE", "es distinto de", "ana"}, {20, 30, 20}},
        {{"DOCENTE", "contiene", "' OR 1=1 --"}, {}},
    };
    for (const auto& [criterion, expected] : cases) {
        byTeacher.apply({criterion});
        std::vector<std::int64_t> found = codes(contracts);
        std::vector<std::int64_t> wanted = expected;
        // The query has no ORDER BY, so both lists are sorted before they are compared.
        std::sort(found.begin(), found.end());
        std::sort(wanted.begin(), wanted.end());
        EXPECT_EQ(found, wanted) << criterion.value;
        // Three columns are compared with the one parameter, which holds the value in the form
        // boundText gives.
        EXPECT_EQ(contracts.params().byName("QBE_VALOR_1").value().asString(),
                  byTeacher.boundText(criterion));
    }
    EXPECT_EQ(byTeacher.fieldChoices().front().label, "Docente");
    // The last case of the loop is still remembered, and the text shows the linked field's label,
    // not its name.
    EXPECT_EQ(byTeacher.criteriaText(byTeacher.lastCriteria()), "Docente contiene «' OR 1=1 --»");
}

TEST_F(QueryByExample, DatesInTheComponentsFormatBecomeTypedParameters) {
    db::ClientDataSet contracts{"QryNmContr"};
    contracts.providerName = "DtsPNmContr";
    contracts.remoteServer = &connection.server();
    contracts.setCommandText("SELECT COD_EMPL, FEC_INGR FROM NM_CONTR");
    TZSDBQbe dates;
    dates.SetDataset(&contracts);
    dates.Inicializar(true);
    // Opens the query without rows, so that FEC_INGR is known as a date field before a condition
    // on it is built. Tag was not set, and the condition starts with WHERE.
    dates.Zquery(" WHERE 1=0");

    EXPECT_EQ(dates.conditionText({{"FEC_INGR", ">=", "01/02/2020"}}),
              " WHERE FEC_INGR >= :QBE_VALOR_1");
    // Teacher 20's contract starts on 1 February 2020 and teacher 30's in 2021, so both are found;
    // the one of 2019 is not.
    dates.apply({{"FEC_INGR", ">=", "01/02/2020"}});
    EXPECT_EQ(codes(contracts), (std::vector<std::int64_t>{20, 30}));

    const std::string processFormat = formatSettings().shortDate;
    dates.dateFormat = "yyyy-MM-dd";
    // Both limits are strict, so the contracts that start exactly on them, of teachers 10 and 30,
    // stay out.
    dates.apply({{"FEC_INGR", ">", "2019-03-01"}, {"FEC_INGR", "<", "2021-07-15"}});
    EXPECT_EQ(codes(contracts), (std::vector<std::int64_t>{20}));
    // The component's own format must not leak into the process-wide settings, which other code
    // reads.
    EXPECT_EQ(formatSettings().shortDate, processFormat);

    // A day that does not exist is refused, not carried over into March.
    EXPECT_THROW(dates.conditionText({{"FEC_INGR", "=", "31/02/2020"}}), Error);
}

TEST_F(QueryByExample, BadCriteriaAreRefusedAndChangeNothing) {
    // A valid query first, so that there is a text, a result and a remembered criterion for the
    // refusals to leave alone.
    qbe.apply({{"COD_EMPL", ">", "15"}});
    const std::string text = teachers.commandText();

    // Each criterion fails a different check: unknown field, unknown operator, a number with more
    // text after it, a text operator on a number field (LIKE and "contiene"), and a value of
    // blanks only.
    const std::vector<std::pair<Criterion, std::string>> refused = {
        {{"SUE_BASI", "=", "1"}, "El campo 'SUE_BASI' no existe en la consulta"},
        {{"COD_EMPL", "= 1 OR 1", "1"}, "Operador de consulta no válido: '= 1 OR 1'"},
        {{"COD_EMPL", "=", "20 OR 1=1"},
         "'20 OR 1=1' no es un valor válido para el campo COD_EMPL"},
        {{"COD_EMPL", "LIKE", "2%"}, "\"se parece a\" solo se aplica a campos de texto (COD_EMPL)"},
        {{"COD_EMPL", "contiene", "2"}, "\"contiene\" solo se aplica a campos de texto (COD_EMPL)"},
        {{"NOM_EMPL", "=", "  "}, "Falta el valor para el campo NOM_EMPL"},
    };
    for (const auto& [criterion, message] : refused) {
        try {
            qbe.apply({criterion});
            ADD_FAILURE() << "sin error: " << message;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), message);
        }
    }
    EXPECT_EQ(teachers.commandText(), text);
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{20, 30}));
    // The remembered criterion is still the one with 15, so a refused criterion is not offered
    // again.
    ASSERT_EQ(qbe.lastCriteria().size(), 1u);
    EXPECT_EQ(qbe.lastCriteria()[0].value, "15");
}

TEST_F(QueryByExample, ParametersAreSetUpAfterTheTextAndBeforeTheOpen) {
    teachers.close();
    teachers.setCommandText("SELECT COD_EMPL FROM BI_EMPLE WHERE COD_EMPR = :COD_EMPR");
    teachers.params().add("COD_EMPR", DataType::SmallInt);
    // Called again because the base text has changed; without it the condition would be added to
    // the fixture's query.
    qbe.Inicializar(true);
    std::string textSeen;
    // The handler sees the complete text, condition included, and sets the base query's own
    // parameter while the dataset is not yet open with it.
    qbe.OnSetupParametros = [&](TZSDBQbe& self) {
        textSeen = self.dataSet()->commandText();
        self.dataSet()->params().byName("COD_EMPR").setAsSmallInt(2);
    };
    qbe.Zquery(" AND COD_EMPL > 0");
    EXPECT_EQ(textSeen,
              "SELECT COD_EMPL FROM BI_EMPLE WHERE COD_EMPR = :COD_EMPR AND COD_EMPL > 0");
    // Teacher 40 is the only one of company 2, so the value set in the handler did reach the
    // query.
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{40}));
}

TEST_F(QueryByExample, ClickAsksWithTheLastCriteriaAndAppliesOnlyWhenAccepted) {
    qbe.Click();  // nobody to ask: nothing happens
    EXPECT_TRUE(teachers.isEmpty());

    std::vector<Criterion> offered;
    bool accept = true;
    // The handler receives the remembered criteria, replaces them in place and returns whether the
    // user accepted.
    qbe.askCriteria = [&](TZSDBQbe&, std::vector<Criterion>& criteria) {
        offered = criteria;
        criteria = {{"COD_EMPL", "<=", "20"}};
        return accept;
    };
    qbe.Click();
    // Nothing has been applied so far: the Zquery of SetUp took a text, not criteria, so there is
    // nothing to offer.
    EXPECT_TRUE(offered.empty());
    EXPECT_EQ(codes(teachers), (std::vector<std::int64_t>{10, 20}));

    accept = false;
    qbe.Zquery(" AND 1=0");
    qbe.Click();
    // The raw Zquery above did not disturb the remembered criterion, so the question offers the
    // one accepted earlier.
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].value, "20");
    EXPECT_TRUE(teachers.isEmpty());  // cancelled: the open query stays as it was

    // Initialising with false keeps the remembered criteria; with true it forgets them.
    qbe.Inicializar(false);
    EXPECT_EQ(qbe.lastCriteria().size(), 1u);
    qbe.Inicializar(true);
    EXPECT_TRUE(qbe.lastCriteria().empty());
}

TEST(QueryByExampleWithoutDataset, IsASpanishError) {
    TZSDBQbe qbe;
    EXPECT_THROW(qbe.Inicializar(true), Error);
    EXPECT_THROW(qbe.Zquery(""), Error);
    EXPECT_THROW(qbe.conditionText({{"A", "=", "1"}}), Error);
    // With no criteria there is no field to look up, so the empty text comes back even without a
    // dataset.
    EXPECT_EQ(qbe.conditionText({}), "");
    // The answer is an acceptance, so the silence of Click below comes from the absent dataset and
    // not from having nobody to ask.
    qbe.askCriteria = [](TZSDBQbe&, std::vector<Criterion>&) { return true; };
    EXPECT_NO_THROW(qbe.Click());
}

}  // namespace
}  // namespace zd::suite
