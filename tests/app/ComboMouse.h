// Choices made with the mouse as a user makes them: a click on a drop-down
// list opens its drop-down, and a click on an entry of the drop-down's own
// item view takes it; a click on a row of a plain list or table.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>
#include <QWidget>

namespace mousetest {

// Makes the window of `w` the active one, so that clicks give focus as they
// do on a desktop.
inline bool Activate(QWidget* w)
{
    QWidget* top = w->window();
    top->show();
    top->raise();
    top->activateWindow();
    return QTest::qWaitForWindowActive(top);
}

// Clicks `combo` open and its entry `row` in the drop-down. False when the
// drop-down did not open or did not close again after the click.
inline bool ChooseByMouse(QComboBox* combo, int row)
{
    if (!Activate(combo))
        return false;
    // An editable list opens from its arrow; a plain one from anywhere on it.
    QPoint open = combo->rect().center();
    if (combo->isEditable()) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = true;
        opt.subControls = QStyle::SC_All;
        open = combo->style()
                   ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, combo)
                   .center();
    }
    QTest::mouseClick(combo, Qt::LeftButton, {}, open);
    QAbstractItemView* view = combo->view();
    if (!QTest::qWaitFor([&] { return view->isVisible(); }, 2000))
        return false;
    // The drop-down ignores a release that follows its opening as closely as
    // a double click would.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    const QModelIndex index = view->model()->index(row, combo->modelColumn(), view->rootIndex());
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return QTest::qWaitFor([&] { return !view->isVisible(); }, 2000);
}

// Clicks the cell (row, column) of an item view.
inline bool ClickRow(QAbstractItemView* view, int row, int column = 0)
{
    if (!Activate(view))
        return false;
    const QModelIndex index = view->model()->index(row, column, view->rootIndex());
    if (!index.isValid())
        return false;
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    return true;
}

}  // namespace mousetest
