/*
 * Turns a look into a short list of palette entries and lays them over the palette the widget
 * already has. The lists depend on order: entries for all groups come first and those for the
 * disabled state after them. A control then changes colour by itself when it is enabled or
 * disabled, with no second call.
 */
#include "PagePalette.h"

#include <QPalette>
#include <QWidget>

#include <initializer_list>

namespace {

// One colour: for every group (All) or for one; later entries win.
struct Entry {
    QPalette::ColorGroup group;
    QPalette::ColorRole role;
    QColor colour;
};

constexpr QPalette::ColorGroup kAll = QPalette::All;
constexpr QPalette::ColorGroup kOff = QPalette::Disabled;
const QColor kGreyedText(140, 150, 160);
const QColor kGreyedGround(34, 40, 48);
const QColor kWhite(Qt::white);
const QColor kBlack(Qt::black);

void Apply(QWidget* w, std::initializer_list<Entry> entries)
{
    // Starting from the widget's own palette keeps the roles that no entry names.
    QPalette pal = w->palette();
    // For an edit, Text first becomes white in each group and then grey in the disabled one. With
    // the two swapped, white would overwrite the grey and a locked edit would look like an open
    // one.
    for (const Entry& e : entries)
        pal.setColor(e.group, e.role, e.colour);
    w->setPalette(pal);
}

}  // namespace

void SetPageLook(QWidget* w, PageLook look)
{
    switch (look) {
    case PageLook::Edit:
        Apply(w, {{kAll, QPalette::Base, kPageGround},
                  {kAll, QPalette::Text, kWhite},
                  {kOff, QPalette::Text, kGreyedText},
                  {kOff, QPalette::Base, kPageGround}});
        break;
    // Unlike an edit, a locked combo changes its ground as well as its text, on both Base and
    // Button.
    case PageLook::Combo:
        Apply(w, {{kAll, QPalette::Base, kPageGround},
                  {kAll, QPalette::Button, kPageGround},
                  {kAll, QPalette::Text, kWhite},
                  {kAll, QPalette::ButtonText, kWhite},
                  {kOff, QPalette::Text, kGreyedText},
                  {kOff, QPalette::ButtonText, kGreyedText},
                  {kOff, QPalette::Button, kGreyedGround},
                  {kOff, QPalette::Base, kGreyedGround}});
        break;
    case PageLook::Label: Apply(w, {{kAll, QPalette::WindowText, kWhite}}); break;
    case PageLook::BypassLabel:
        Apply(w, {{kAll, QPalette::WindowText, QColor(220, 220, 220)},
                  {kAll, QPalette::Window, QColor(8, 7, 20)}});
        break;
    // Window and WindowText colour the caption's side, Base and Text the box: white on grey-blue
    // beside black on white.
    case PageLook::PhaseBox:
        Apply(w, {{kAll, QPalette::Window, kPageListGround},
                  {kAll, QPalette::WindowText, kWhite},
                  {kAll, QPalette::Base, kWhite},
                  {kAll, QPalette::Text, kBlack}});
        break;
    case PageLook::PanelControl:
    case PageLook::PanelList: {
        // Both panel looks fill the same roles and differ in ground and text. The list's disabled
        // text is a dark grey, because its normal text is black on a lighter ground.
        const bool list = look == PageLook::PanelList;
        const QColor ground = list ? kPageListGround : kPageGround;
        const QColor text = list ? kBlack : kWhite;
        Apply(w, {{kAll, QPalette::Base, ground},
                  {kAll, QPalette::Window, ground},
                  {kAll, QPalette::Button, ground},
                  {kAll, QPalette::Text, text},
                  {kAll, QPalette::WindowText, text},
                  {kAll, QPalette::ButtonText, text},
                  {kOff, QPalette::Text, list ? QColor(70, 74, 90) : kGreyedText},
                  {kOff, QPalette::ButtonText, kGreyedText}});
        break;
    }
    }
}
