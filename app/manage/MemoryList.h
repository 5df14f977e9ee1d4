// The report list of both memory managers: number and name columns, a small
// icon per row (a memory that holds data, an empty one), full-row single
// selection that stays visible, grid lines.
#pragma once

#include <QString>

class CVxDATA;
class QTableWidget;
class QWidget;

// Makes the list control `id` of `parent` at `geometry` in that style.
QTableWidget* MakeMemoryList(QWidget* parent, int id, const class QRect& geometry);

// Rows 0..count-1: the user memories, row mem_cur selected.
void FillUserRows(QTableWidget* list, const CVxDATA& d, int count);
// The seven presets of the current language, row preset_cur selected.
void FillPresetRows(QTableWidget* list, const CVxDATA& d);

// The one selected row, or -1 when none or more than one is selected.
int SelectedRow(const QTableWidget* list);
// The name column of a row.
QString RowName(const QTableWidget* list, int row);

enum : int {
    PRESET_ROWS = 7
};
