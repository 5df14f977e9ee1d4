// Public interface of the link library for the program.
#pragma once

#include "CVxDATA.h"
#include "LinkGlobals.h"
#include "StringLoader.h"

// Port record lifetime and the port itself.
SONLINK_API int CreateTTYInfo();
SONLINK_API int OpenConnection();
SONLINK_API int SetupConnection();
SONLINK_API int CloseConnection();
SONLINK_API int FreeTTYInfo();
