#pragma once
// The clash question of a batch of new lines (a copied schedule, an imported sheet), asked
// once for the whole batch before its transaction opens: every batch line that clashes
// (schedule_clashes.h) with a stored line of the teacher — its own contract's, as the line
// set holds them, or another active contract's — or with an earlier line of the same batch.
#include <string>
#include <vector>

#include "module/lines/schedule_clashes.h"

namespace zd::module {

struct BatchLine {
    int row = 0;  // as the clerk knows it (line_batch.h)
    TeachingLine line;
};

struct BatchClash {
    int row = 0;       // the batch line's
    int otherRow = 0;  // the other line's when it is a line of the batch; 0 for a stored one
    Clash clash;
};

// In batch order; for each batch line, the lines it meets in the order of `stored`, then
// the batch's earlier lines.
std::vector<BatchClash> batchClashes(const std::vector<BatchLine>& batch,
                                     const std::vector<TeachingLine>& stored);

// The Yes/No question: each clash a line "Fila <row>, <day> de <span>: con <the other line>"
// (the first 40, then how many more), then whether to save the lines anyway.
std::string batchClashQuestion(const std::vector<BatchClash>& clashes);

}  // namespace zd::module
