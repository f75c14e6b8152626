#pragma once
// `TDtmGnLibre`: the suite's generic data module.
#include <vector>

#include "platform/core/value.h"
#include "platform/db/client_dataset.h"

namespace zd::suite {

class TDtmGnLibre {
public:
    // Assigns values to the dataset's parameters in the order of its parameter list (value i
    // to parameter i; fewer values leave the rest as they are), reopens the dataset (fresh
    // from the server) and returns. More values than parameters is a Spanish error.
    void ReConsultar(db::DataSet& dataSet, const std::vector<Value>& values);
};

// The instance the suite holds while the module is loaded (nullptr otherwise).
extern TDtmGnLibre* DtmGnLibre;

}  // namespace zd::suite
