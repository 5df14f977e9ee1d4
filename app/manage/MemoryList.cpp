/*
 * Builds the two-column table that both managers show and fills it from the data model.
 * MakeMemoryList makes an empty, styled list; each fill then clears the cells, sets the row count,
 * writes the rows, sizes the columns again and selects the model's current index. The selection
 * comes last because its row must exist by then. SelectedRow and RowName read the widget, not the
 * model, so they tell what the user sees and has picked.
 */
#include "MemoryList.h"

#include "CVxDATA.h"
#include "Sonlink.h"
#include "MemoryArt.h"
#include "NameText.h"
#include "StringTable.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>
#include <QTableWidget>

namespace {

enum : int {
    ICON_USED = 0,
    ICON_EMPTY = 1
};

// Column 0 takes 3 of 10 parts of the list's width, column 1 the rest less 10.
void SizeColumns(QTableWidget* list)
{
    // The list's client width: inside its frame, less the scroll bar that is
    // always there (the viewport has no size until the list is shown).
    const int client = list->contentsRect().width() - list->verticalScrollBar()->sizeHint().width();
    // The integer division comes first: a client width of 257 gives u = 25, so the columns get 75
    // and 165, and 17 pixels stay free at the right.
    const int u = client / 10;
    list->setColumnWidth(0, 3 * u);
    list->setColumnWidth(1, 7 * u - 10);
}

void SetRow(QTableWidget* list, int row, int icon, const QString& name)
{
    // The number shown starts at 1 while rows and model indexes start at 0, so row 0 reads "1".
    // The table owns the items it is given and deletes them when they are cleared or replaced.
    auto* number =
        new QTableWidgetItem(QIcon(MemoryIcon(IDB_MEMORY_ICONS_SMALL, icon)), QString::number(row + 1));
    list->setItem(row, 0, number);
    list->setItem(row, 1, new QTableWidgetItem(name));
}

void SelectOnly(QTableWidget* list, int row)
{
    // Clearing comes before the range check, so an index outside the rows leaves nothing selected
    // and SelectedRow then returns -1.
    list->clearSelection();
    if (row >= 0 && row < list->rowCount()) {
        list->selectRow(row);
        list->setCurrentCell(row, 0);
    }
}

}  // namespace

QTableWidget* MakeMemoryList(QWidget* parent, int id, const QRect& geometry)
{
    RegisterMemoryArt();
    auto* list = new QTableWidget(0, 2, parent);
    list->setObjectName(QString::number(id));
    list->setGeometry(geometry);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setShowGrid(true);
    list->setWordWrap(false);
    list->setIconSize(QSize(16, 16));
    list->verticalHeader()->hide();
    list->verticalHeader()->setDefaultSectionSize(18);
    list->horizontalHeader()->setSectionsClickable(false);
    list->horizontalHeader()->setHighlightSections(false);
    list->setHorizontalHeaderLabels({LangStr(IDS_COL_NUMBER), LangStr(IDS_COL_NAME)});
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The selection stays visible while another control has the focus.
    QPalette pal = list->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    list->setPalette(pal);
    // Applies the style before the list is shown, because SizeColumns reads the frame and the
    // scroll bar's size hint straight afterwards.
    list->ensurePolished();
    SizeColumns(list);
    return list;
}

void FillUserRows(QTableWidget* list, const CVxDATA& d, int count)
{
    // clearContents drops the cells but keeps the header labels, which are set only once, in
    // MakeMemoryList.
    list->clearContents();
    list->setRowCount(count);
    // `count` is not checked here: it must not exceed the entries of mem_used and mem_name, as
    // both are indexed up to count - 1.
    for (int i = 0; i < count; ++i)
        SetRow(list, i, d.mem_used[i] ? ICON_USED : ICON_EMPTY, NameFieldText(d.mem_name[i], MEM_NAME_LEN));
    SizeColumns(list);
    SelectOnly(list, d.mem_cur);
}

void FillPresetRows(QTableWidget* list, const CVxDATA& d)
{
    list->clearContents();
    list->setRowCount(PRESET_ROWS);
    for (int j = 0; j < PRESET_ROWS; ++j) {
        // LANG_ENG takes the English table; every other value of ver_lang falls to
        // preset_name_chs.
        const char* name = ver_lang == LANG_ENG ? d.preset_name_eng[j] : d.preset_name_chs[j];
        SetRow(list, j, ICON_USED, NameFieldText(name, sizeof d.preset_name_chs[j]));
    }
    SizeColumns(list);
    SelectOnly(list, d.preset_cur);
}

int SelectedRow(const QTableWidget* list)
{
    // selectedRows gives one index per fully selected row, so a selected row counts once and not
    // once per column.
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.size() == 1 ? rows.first().row() : -1;
}

QString RowName(const QTableWidget* list, int row)
{
    // item() gives null for a row outside the list or a cell never set; both read as an empty
    // name.
    const QTableWidgetItem* item = list->item(row, 1);
    return item ? item->text() : QString();
}
