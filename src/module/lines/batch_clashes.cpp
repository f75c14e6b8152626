#include "module/lines/batch_clashes.h"

#include "module/lines/line_rules.h"

namespace zd::module {

std::vector<BatchClash> batchClashes(const std::vector<BatchLine>& batch,
                                     const std::vector<TeachingLine>& stored) {
    std::vector<BatchClash> found;
    for (std::size_t i = 0; i < batch.size(); ++i) {
        for (const Clash& clash : clashesOf(batch[i].line, stored))
            found.push_back({batch[i].row, 0, clash});
        for (std::size_t j = 0; j < i; ++j)
            for (const Clash& clash : clashesOf(batch[i].line, {batch[j].line}))
                found.push_back({batch[i].row, batch[j].row, clash});
    }
    return found;
}

std::string batchClashQuestion(const std::vector<BatchClash>& clashes) {
    constexpr std::size_t kShown = 40;
    std::string text = clashes.size() == 1 ? "Una línea se cruza con otra del mismo docente:\n"
                                           : "Hay " + std::to_string(clashes.size()) +
                                                 " cruces con otras líneas del mismo docente:\n";
    for (std::size_t i = 0; i < clashes.size() && i < kShown; ++i) {
        const BatchClash& c = clashes[i];
        text += "\n- Fila " + std::to_string(c.row) + ", " +
                LineRules::dayName(std::to_string(c.clash.other.day)) + " de " +
                spanText(c.clash.mine) + ": con ";
        if (c.otherRow != 0) text += "la fila " + std::to_string(c.otherRow) + " (";
        text += describeLine(c.clash.other, c.clash.theirs);
        if (c.otherRow != 0) text += ")";
    }
    if (clashes.size() > kShown)
        text += "\n... y " + std::to_string(clashes.size() - kShown) + " más.";
    return text + "\n\n¿Desea guardar las líneas de todos modos?";
}

}  // namespace zd::module
