#pragma once
// A dataset that reads what another one reads, without moving it: the same provider,
// connection, text, parameters, order and fields (with their text handlers) and the same
// calculation. Only what a read needs is copied: no check, no save, no other event.
// The copy is filled while inactive; the handlers it takes live with the original's owner.
#include "platform/db/client_dataset.h"

namespace zd::module {

void copyForReading(const db::ClientDataSet& source, db::ClientDataSet& copy);

}  // namespace zd::module
