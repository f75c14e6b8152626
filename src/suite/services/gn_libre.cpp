#include "suite/services/gn_libre.h"

#include "platform/core/data_type.h"
#include "platform/core/error.h"

namespace zd::suite {

TDtmGnLibre* DtmGnLibre = nullptr;

void TDtmGnLibre::ReConsultar(db::DataSet& dataSet, const std::vector<Value>& values) {
    db::Params& params = dataSet.params();
    const auto count = static_cast<int>(values.size());
    if (count > params.count()) {
        throw Error("ReConsultar de '" + dataSet.name() + "': " + std::to_string(count) +
                    " valores para " + std::to_string(params.count()) + " parámetros");
    }
    // Every value is converted first, so that a value that does not fit leaves the
    // parameters and the open rows as they were.
    for (int i = 0; i < count; ++i)
        coerce(values[static_cast<std::size_t>(i)], params[i].dataType());
    for (int i = 0; i < count; ++i) params[i].setValue(values[static_cast<std::size_t>(i)]);
    dataSet.close();
    dataSet.open();
}

}  // namespace zd::suite
