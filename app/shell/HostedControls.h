// Creation of a host dialog's skinned controls the way its template does:
// by class id through the control registry, each with its property stream
// from the dialog's initialisation records. A class the registry does not
// serve (a tree that was built but never registered) is taken straight from
// its module in the folder the tree's libraries are built into.
#pragma once

#include "activex/ControlHost.h"

#include <QString>
#include <QUuid>
#include <vector>

class QWidget;

// The initialisation records of dialog `dialogId` from `dir`; empty when the
// dialog has none or they cannot be read.
std::vector<ax::DlgInitRecord> ReadDialogRecords(const QString& dir, int dialogId);

// Creates every control of `controls` as a child of `dialog`, named by its
// dialog id and placed at its rectangle. One control that cannot be made does
// not take the others with it: the dialog works without it. Returns the
// controls made.
std::vector<ax::ActiveXControl*> CreateHostedControls(QWidget* dialog,
                                                     const std::vector<ax::DialogControlTemplate>& controls,
                                                     const std::vector<ax::DlgInitRecord>& records);

// The module file name ("Hfader", ...) that serves `clsid` among the
// controls built with the program; empty for another class.
QString BuiltModuleOf(const QUuid& clsid);
