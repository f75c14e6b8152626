#pragma once
// Reading a browsed dataset again (the navigator's "Refrescar"): close, open, and the row
// that was current is current again — found by the values of its key fields (FieldDef::inKey)
// when the dataset has any, else (or when that row is gone) the row at its old position, the
// last one when the set has become shorter. Errors of the open (zd::Error) leave the dataset
// closed, as any failed open does.
namespace zd::db {
class DataSet;
}  // namespace zd::db

namespace zd::widgets {

// Precondition: the dataset is not being edited (a pending edit would be dropped).
void refreshKeepingCurrent(db::DataSet& dataSet);

}  // namespace zd::widgets
