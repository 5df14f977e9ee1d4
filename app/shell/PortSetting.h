// The serial port as the settings keep it: the number (RS232Port) and its
// name (RS232PortString) under "Settings". Only COM1 .. COM10 can be named.
#pragma once

#include "Profile.h"

constexpr int kFirstPort = 1;
constexpr int kLastPort = 10;

bool IsNamedPort(int n);
// The port number stored, 1 when none is.
int SavedPort();
// Writes both values in one replacement of the settings file.
plat::ProfileResult SavePort(int n);
