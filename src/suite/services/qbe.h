#pragma once
// `TZSDBQbe`, the suite's query-by-example, headless part. It reopens its dataset with a
// base query followed by an extra condition. The Qt button (suite/widgets) asks the user for
// criteria through askCriteria and then calls apply().
#include <functional>
#include <string>
#include <vector>

#include "platform/db/client_dataset.h"

namespace zd::suite {

class TZSDBQbe {
public:
    struct Criterion {
        std::string field;  // a field of the dataset
        std::string op;     // "=", "<>", "<", "<=", ">", ">=", "LIKE"
        std::string value;  // as the user typed it
    };

    void SetDataset(db::ClientDataSet* dataSet) { dataSet_ = dataSet; }
    db::ClientDataSet* dataSet() const { return dataSet_; }
    // Takes the dataset's current command text as the base query; true also forgets the
    // last criteria.
    void Inicializar(bool reset);
    // Closes the dataset, sets its text to the base query followed by `text` (the base alone
    // for an empty text), lets OnSetupParametros set parameters, and opens it.
    void Zquery(const std::string& text);

    // The condition for criteria: " WHERE " (Tag 0) or " AND " (Tag 1) followed by the
    // criteria joined by " AND ", each "<column> <op> :QBE_VALOR_<n>" (n from 1, in order).
    // No value typed is ever SQL text: apply() binds each as a parameter of the field's kind
    // — a text as typed (UPPER() on both sides when SQLUpperCase), an integer or a number
    // read from the text (cast to BIGINT or FLOAT), a date read in dateFormat, a boolean
    // from S/N/TRUE/FALSE. Empty criteria give an empty text. Unknown fields, operators out
    // of the list, or values that do not convert are a Spanish error.
    std::string conditionText(const std::vector<Criterion>& criteria) const;
    void apply(const std::vector<Criterion>& criteria);
    const std::vector<Criterion>& lastCriteria() const { return last_; }

    // Asks the user (installed by the UI; without it Click does nothing). false = cancelled.
    std::function<bool(TZSDBQbe&, std::vector<Criterion>&)> askCriteria;
    void Click();

    int Tag = 0;  // 1 when the base query already has a WHERE clause
    std::string dateFormat = "dd/MM/yyyy";
    bool SQLUpperCase = false;
    bool PermiteFiltro = true;
    bool Refrescar = false;
    std::function<void(TZSDBQbe&)> OnSetupParametros;

private:
    db::ClientDataSet* dataSet_ = nullptr;
    std::string base_;
    std::vector<Criterion> last_;
};

}  // namespace zd::suite
