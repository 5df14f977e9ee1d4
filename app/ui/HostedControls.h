// Creation of a host dialog's skinned controls the way its template does:
// by class id through the control registry, each with its property stream
// from the dialog's initialisation records. A class the registry does not
// serve (a program that was built or installed but never registered) is
// taken straight from its module in the program's module folder; a control
// that cannot be made at all leaves a label naming its module in its slot.
#pragma once

#include "activex/ControlHost.h"

#include <QString>
#include <vector>

class QWidget;

// The initialisation records of dialog `dialogId` from `dir`; empty when the
// dialog has none or they cannot be read.
std::vector<ax::DlgInitRecord> ReadDialogRecords(const QString& dir, int dialogId);

// A dialog whose initialisation records cannot be read: its controls would
// come up without their first state and its combo boxes empty.
struct DialogRecordProblem {
    int dialogId;
    QString path;
    QString reason;
};

// Reads the records of each of `dialogIds` from `dir`; the ones that fail.
std::vector<DialogRecordProblem> CheckDialogRecords(const QString& dir, const std::vector<int>& dialogIds);

// Runs the check and writes one line per unreadable file on stderr (an
// installation that lost its data). Returns the problems found.
std::vector<DialogRecordProblem> ReportDialogRecordProblems(const QString& dir,
                                                            const std::vector<int>& dialogIds);

// Creates every control of `controls` as a child of `dialog`, named by its
// dialog id and placed at its rectangle. One control that cannot be made does
// not take the others with it: the dialog works without it.
void CreateHostedControls(QWidget* dialog, const std::vector<ax::DialogControlTemplate>& controls,
                          const std::vector<ax::DlgInitRecord>& records);
