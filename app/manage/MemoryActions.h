// The memory actions both memory managers share: store the current settings
// as a memory (name prompt, overwrite question), erase one memory, erase all,
// the Delete and Delete-all buttons' flows, and their messages.
#pragma once

#include <QString>

class CVxDATA;
class QTableWidget;
class QWidget;

// How a manager stages the name of a store.
struct MemoryStoreRule {
    int stageBlanks;       // blanks laid into the staging entry first
    bool numberedDefault;  // a blank name becomes "Memory <n>", else "Memory"
};

// Stores the current settings as memory `row` (it becomes mem_cur) after the
// name prompt and, on a memory that holds data, the overwrite question.
// True when the unit was asked to store.
bool StoreMemoryAt(QWidget* owner, CVxDATA& d, int row, const MemoryStoreRule& rule);

// Erases memory `row` (it becomes mem_cur); no question first.
void EraseMemoryAt(QWidget* owner, CVxDATA& d, int row);

// Asks, then erases every memory.
void EraseAllMemories(QWidget* owner, CVxDATA& d);

// The Delete button of a manager: erases the memory highlighted in `list`,
// or, without data or a highlighted row, asks for a row first. True when it
// erased (the list wants refilling).
bool DeleteHighlightedMemory(QWidget* owner, CVxDATA* d, const QTableWidget* list);

// The Delete-all button of a manager: asks, then erases every memory. False
// only without data (nothing to refill).
bool DeleteAllMemories(QWidget* owner, CVxDATA* d);

// The unit's settle after a memory recall: five pauses of one second.
void SettleAfterRecall();

// "Please select a program first." under the application title.
void ShowSelectFirst(QWidget* owner);

// The row highlighted in `list`; without data or a highlighted row, -1
// after "Please select a program first.".
int HighlightedRowOrAsk(QWidget* owner, const CVxDATA* d, const QTableWidget* list);

// String 1175 with the 1-based number of a memory or preset.
QString NumberLabel(int number);
// The default name of memory number `number` ("Memory 5").
QString DefaultMemoryName(int number);
