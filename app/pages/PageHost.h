// What the channel pages and their dialogs reach of the program around them:
// the data model of the program's document and the page switch of the main
// view. The shell provides both; the pages include nothing of the shell for
// them.
#pragma once

#include "CVxDATA.h"

// The data model of the program's document; null before there is one.
CVxDATA* DocumentData();

// Shows channel page `index` (0..4) in the main view's page container;
// nothing when there is no main view or container.
void SelectMainViewPage(int index);
