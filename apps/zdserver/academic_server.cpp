#include "academic_server.h"

#include <cstdio>

int runAcademicServer(int, char**) {
    std::fputs("zdserver academic: todavía no disponible\n", stderr);
    return 1;
}
