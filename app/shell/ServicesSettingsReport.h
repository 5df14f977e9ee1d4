// The settings-write reports (SettingsReport.h) through the program's
// services, whose box a test can answer.
#pragma once

#include "SettingsReport.h"

struct AppServices;

bool ReportSettingsWrite(const AppServices& services, QWidget* owner, const plat::ProfileResult& r);
bool ReportAutomaticSettingsWrite(const AppServices& services, QWidget* owner, const plat::ProfileResult& r);
