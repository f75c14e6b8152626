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
        std::string field;  // a data field of the dataset, or a linked field
        std::string op;     // an operator's code or its words (operators())
        std::string value;  // as the user typed it
    };

    // The operators a criterion may use: the code criteria carry, the words the clerk reads,
    // and whether it applies to texts only. In this order: "CONTIENE" (contiene),
    // "EMPIEZA" (empieza por), "=" (es igual a), "<>" (es distinto de), "<" (es menor que),
    // "<=" (es menor o igual que), ">" (es mayor que), ">=" (es mayor o igual que) and
    // "LIKE" (se parece a: the value a pattern, % any text and _ one character).
    struct Operator {
        const char* code;
        const char* words;
        bool textOnly;
    };
    static const std::vector<Operator>& operators();
    // The code of an operator given by its code or its words (any letter case, blanks
    // around ignored); "" when it is none of them.
    static std::string operatorCode(const std::string& op);

    // A field that is not a column of the dataset but of a table it refers to (a teacher's
    // names): a criterion on it becomes `condition` with "{}" replaced by the comparison of
    // the value with each of `columns` (one matching is enough; for "<>", none may match).
    // The columns are text; the condition and columns are SQL the program writes, never
    // text a user typed. Linked fields are offered before the dataset's own fields.
    struct LinkedField {
        std::string name;   // how criteria name it (case-insensitive)
        std::string label;  // what the clerk reads
        std::string condition;
        std::vector<std::string> columns;
    };
    void addLinkedField(LinkedField field) { linked_.push_back(std::move(field)); }
    const std::vector<LinkedField>& linkedFields() const { return linked_; }
    const LinkedField* findLinkedField(const std::string& name) const;
    // The fields a criterion may name, in the order the criteria dialog offers them: the
    // linked fields, the `leadingFields` (data fields, in their order), the other visible data
    // fields, then the `trailingFields`. Each as its name and label.
    struct Choice {
        std::string name;
        std::string label;
        bool text;  // compared as text (the text operators apply)
    };
    std::vector<Choice> fieldChoices() const;
    std::vector<std::string> leadingFields;
    std::vector<std::string> trailingFields;

    void SetDataset(db::ClientDataSet* dataSet) { dataSet_ = dataSet; }
    db::ClientDataSet* dataSet() const { return dataSet_; }
    // Takes the dataset's current command text as the base query; true also forgets the
    // last criteria.
    void Inicializar(bool reset);
    // Closes the dataset, sets its text to the base query followed by `text` (the base alone
    // for an empty text), lets OnSetupParametros set parameters, and opens it.
    void Zquery(const std::string& text);

    // The condition for criteria: " WHERE " (Tag 0) or " AND " (Tag 1) followed by the
    // criteria joined by " AND ", each comparing a column with :QBE_VALOR_<n> (n from 1, in
    // order). No value typed is ever SQL text: apply() binds each as a parameter of the
    // field's kind — an integer or a number read from the text (cast to BIGINT or FLOAT), a
    // date read in dateFormat, a boolean from S/N/TRUE/FALSE, a text as boundText says.
    // With SQLUpperCase, texts compare without regard to case or accents (the column folded
    // by the server, UPPER(TRANSLATE(...)), the value by plainText). Empty criteria give an
    // empty text. Unknown fields, operators out of the list, a text operator on another
    // type, or values that do not convert are a Spanish error.
    std::string conditionText(const std::vector<Criterion>& criteria) const;
    // The text a criterion on a text field is bound as: the value as typed for "LIKE", else
    // without blanks around; folded (plainText) with SQLUpperCase; for "CONTIENE" and
    // "EMPIEZA" a LIKE pattern ("%v%", "v%") with its own %, _ and \ escaped by \.
    std::string boundText(const Criterion& criterion) const;
    // Runs the criteria (none: the base query) and keeps them as the last criteria; refused
    // criteria change nothing. A pending edit of the dataset is saved first (checkBrowseMode);
    // when the save is refused its error leaves here and nothing changes.
    void apply(const std::vector<Criterion>& criteria);
    const std::vector<Criterion>& lastCriteria() const { return last_; }
    // The criteria in the clerk's words, "Nombres contiene «ana» y Cargo es igual a «003»";
    // "" for none.
    std::string criteriaText(const std::vector<Criterion>& criteria) const;

    // Asks the user (installed by the UI; without it Click does nothing). false = cancelled.
    std::function<bool(TZSDBQbe&, std::vector<Criterion>&)> askCriteria;
    void Click();
    // Told whenever the last criteria change (apply, or Inicializar forgetting them).
    std::function<void(TZSDBQbe&)> onCriteriaChanged;

    int Tag = 0;  // 1 when the base query already has a WHERE clause
    std::string dateFormat = "dd/MM/yyyy";
    bool SQLUpperCase = false;
    bool PermiteFiltro = true;
    bool Refrescar = false;
    std::function<void(TZSDBQbe&)> OnSetupParametros;

private:
    void criteriaChanged();

    db::ClientDataSet* dataSet_ = nullptr;
    std::string base_;
    std::vector<Criterion> last_;
    std::vector<LinkedField> linked_;
};

}  // namespace zd::suite
