#pragma once
// A fresh demonstration database (the server's schema and demo data) in a temporary file of
// its own, removed at the end of the test.
#include "support/temp_database.h"

namespace zd::test {

class DemoDatabase : public TempDatabase {
public:
    DemoDatabase() : TempDatabase("zd_host", Contents::DemoData) {}
};

}  // namespace zd::test
