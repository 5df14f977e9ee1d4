/*
 * Assembles the three-page system sheet and runs it modally over the main window. Page order here
 * is tab order.
 */
#include "CDlgSystem.h"

#include "CDlgCRS.h"
#include "CDlgIRDA.h"
#include "CDlgSysConfig.h"
#include "AppHost.h"
#include "Sonlink.h"
#include "ModalDialogs.h"
#include "StringTable.h"

#include <QDialogButtonBox>

namespace {

// Tab titles: the page templates' captions in Chinese, short fixed titles in English.
QString Title(const char* chs, const char* eng)
{
    // Any language other than English gets the Chinese title, whose literal is UTF-8 and would be
    // garbled if read as Latin-1.
    return ver_lang == LANG_ENG ? QString::fromLatin1(eng) : QString::fromUtf8(chs);
}

}  // namespace

CDlgSystem::CDlgSystem(const QString& caption, QWidget* parent)
    : PropertySheet(caption, parent), m_irda(new CDlgIRDA(Title("红外线遥控编码", "IRDA"))),
      m_crs(new CDlgCRS(Title("扩展串口通讯协议", "RS232"))),
      m_config(new CDlgSysConfig(Title("系统配置信息", "Config")))
{
    setObjectName(QStringLiteral("CDlgSystem"));
    AddPage(m_irda);
    AddPage(m_crs);
    AddPage(m_config);
}

void OnSystemConfig()
{
    // A new sheet for each command lets the tab titles follow the current language.
    CDlgSystem sheet(LangStr(IDS_SYSTEM_CAPTION), Host().MainWindow());
    plat::RunModal(sheet);
}
