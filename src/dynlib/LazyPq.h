// libpq's functions, opened at their first call (dynlib/LazyLibrary.h): only a PostgreSQL store
// needs them.
// The build includes this header first in the sources that call the library; a function not
// listed here is a link error, never a silent load.
#pragma once

#include <libpq-fe.h>

#include "dynlib/LazyLibrary.h"

#define PQclear NEBRIX_LAZY(::nebrix::dynlib::kPq, PQclear)
#define PQcmdTuples NEBRIX_LAZY(::nebrix::dynlib::kPq, PQcmdTuples)
#define PQconnectdb NEBRIX_LAZY(::nebrix::dynlib::kPq, PQconnectdb)
#define PQerrorMessage NEBRIX_LAZY(::nebrix::dynlib::kPq, PQerrorMessage)
#define PQexec NEBRIX_LAZY(::nebrix::dynlib::kPq, PQexec)
#define PQexecPrepared NEBRIX_LAZY(::nebrix::dynlib::kPq, PQexecPrepared)
#define PQfinish NEBRIX_LAZY(::nebrix::dynlib::kPq, PQfinish)
#define PQgetisnull NEBRIX_LAZY(::nebrix::dynlib::kPq, PQgetisnull)
#define PQgetlength NEBRIX_LAZY(::nebrix::dynlib::kPq, PQgetlength)
#define PQgetvalue NEBRIX_LAZY(::nebrix::dynlib::kPq, PQgetvalue)
#define PQnfields NEBRIX_LAZY(::nebrix::dynlib::kPq, PQnfields)
#define PQntuples NEBRIX_LAZY(::nebrix::dynlib::kPq, PQntuples)
#define PQprepare NEBRIX_LAZY(::nebrix::dynlib::kPq, PQprepare)
#define PQresultErrorMessage NEBRIX_LAZY(::nebrix::dynlib::kPq, PQresultErrorMessage)
#define PQresultStatus NEBRIX_LAZY(::nebrix::dynlib::kPq, PQresultStatus)
#define PQstatus NEBRIX_LAZY(::nebrix::dynlib::kPq, PQstatus)
