// Module object and entry points of the older four-tab page bar, with its
// property page that edits both properties as integers.
#include "PagebarCtrl.h"

#include "activex/AxDialogs.h"
#include "activex/ControlModule.h"

#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

namespace {

// Collects the names, GUIDs, properties and events of the control. The property ids are the
// constants that PageTabBar binds to its getters and setters, so they must stay the same on both
// sides.
ax::ModuleIdentity makeIdentity()
{
    ax::ModuleIdentity id = ax::namedIdentity(QStringLiteral("Pagebar"), QStringLiteral("PAGEBAR"),
                                              {.clsid = "{32A55DB7-67C5-40A0-BDCB-A5F391252244}",
                                               .typeLib = "{B3DC3FE6-8E11-46E7-AF40-F819C5D9CF63}",
                                               .dispatch = "{F315EDB3-AC33-4B90-A381-F62F907EAA21}",
                                               .events = "{89DBC8CE-6D20-414E-A375-1504D1DFB5CF}",
                                               .page = "{9B956333-FA3C-4BD7-8208-3860696F3133}"});
    id.properties = {
        {CPagebarCtrl::kDispBtntype, QStringLiteral("btntype"), ax::VarType::I4},
        {CPagebarCtrl::kDispCtrllang, QStringLiteral("ctrllang"), ax::VarType::I4},
    };
    // pressAt sends the current btntype as x and the pressed tab as y; neither is a mouse
    // position.
    id.events = {
        {CPagebarCtrl::kEventClickIn,
         QStringLiteral("ClickIn"),
         {{QStringLiteral("x"), ax::VarType::XPosPixels}, {QStringLiteral("y"), ax::VarType::YPosPixels}}},
    };
    return id;
}

// Dialog 200: "Type" -> edit 202 (btntype), "Language" -> edit 205 (ctrllang).
class CPagebarPropPage : public ax::PropertyPage {
public:
    // Builds the fields in code. Each widget gets the page as its parent, so Qt deletes them
    // together with the page.
    explicit CPagebarPropPage(QWidget* parent)
        : ax::PropertyPage(CPagebarCtrl::moduleIdentity(), parent, QSize(148, 104))
    {
        // Takes dialog units and converts them axis by axis, because a horizontal dialog unit and
        // a vertical one differ in pixels.
        auto place = [](QWidget* w, int x, int y, int cx, int cy) {
            w->setGeometry(ax::dluToPixelsX(x), ax::dluToPixelsY(y), ax::dluToPixelsX(cx),
                           ax::dluToPixelsY(cy));
        };
        auto* typeLabel = new QLabel(QStringLiteral("Type"), this);
        place(typeLabel, 10, 12, 40, 8);
        m_type = new QLineEdit(this);
        m_type->setObjectName(QStringLiteral("202"));
        // Without a range the validator accepts any int, but it still lets unfinished text such as
        // a lone minus sign stand while typing, so applyTo checks the conversion again.
        m_type->setValidator(new QIntValidator(m_type));
        place(m_type, 60, 10, 70, 14);
        auto* langLabel = new QLabel(QStringLiteral("Language"), this);
        place(langLabel, 10, 36, 45, 8);
        m_lang = new QLineEdit(this);
        m_lang->setObjectName(QStringLiteral("205"));
        m_lang->setValidator(new QIntValidator(m_lang));
        place(m_lang, 60, 34, 70, 14);
    }

    void loadFrom(const std::vector<ax::ActiveXControl*>& controls) override
    {
        // With several controls selected the fields show the first one's values; with none, or a
        // null first entry, they keep their text.
        if (controls.empty() || !controls.front())
            return;
        m_type->setText(controls.front()->getProperty(CPagebarCtrl::kDispBtntype).toString());
        m_lang->setText(controls.front()->getProperty(CPagebarCtrl::kDispCtrllang).toString());
    }

    void applyTo(const std::vector<ax::ActiveXControl*>& controls) override
    {
        // Both fields are parsed once, before the loop, so every control receives the same values.
        // Empty text makes toInt fail and clears that field's flag.
        bool okType = false, okLang = false;
        const int type = m_type->text().toInt(&okType);
        const int lang = m_lang->text().toInt(&okLang);
        for (ax::ActiveXControl* c : controls) {
            if (!c)
                continue;
            // A field that does not hold a number leaves its property alone.
            if (okType)
                c->putProperty(CPagebarCtrl::kDispBtntype, type);
            if (okLang)
                c->putProperty(CPagebarCtrl::kDispCtrllang, lang);
        }
    }

private:
    QLineEdit* m_type = nullptr;
    QLineEdit* m_lang = nullptr;
};

// Names the module together with its page factory. The comma between the two template arguments
// would split a macro argument, so the export macro is given this function's name instead.
ax::ControlModule& pagebarModule()
{
    return ax::moduleOf<CPagebarCtrl, &CPagebarCtrl::newPropertyPage>();
}

}  // namespace

// Defined here because the page class is local to this source; the header exposes only the base
// type.
ax::PropertyPage* CPagebarCtrl::newPropertyPage(QWidget* parent)
{
    return new CPagebarPropPage(parent);
}

const ax::ModuleIdentity& CPagebarCtrl::moduleIdentity()
{
    return ax::builtOnce<makeIdentity>();
}

AX_EXPORT_CONTROL_MODULE(pagebarModule)
