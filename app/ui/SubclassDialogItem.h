// Attaching a control wrapper to an item of a host dialog, as a subclassed
// window: the item is the child whose object name is its dialog id.
#pragma once

#include <QString>
#include <QWidget>

// Attaches `wrapper` to the child of `dialog` named `id` when it is an Item;
// false when there is no dialog or no such child.
template <typename Item, typename Wrapper>
bool SubclassDialogItem(Wrapper& wrapper, int id, QWidget* dialog)
{
    Item* item = dialog ? dialog->findChild<Item*>(QString::number(id)) : nullptr;
    if (!item)
        return false;
    wrapper.SubclassWindow(item);
    return true;
}
