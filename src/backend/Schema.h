#pragma once

// The schema, the same for every store, created and migrated by the backend itself. Each step
// runs in one transaction with its version row; a server finds the version and runs the rest.

#include "backend/Store.h"

namespace nebrix::backend {

class Schema {
public:
    static int LatestVersion();
    static void Migrate(Store& store);
    static int CurrentVersion(Store& store);
};

}  // namespace nebrix::backend
