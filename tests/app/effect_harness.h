// What the effect panel and effect-preset editor tests share: the control
// modules registered in a private registry, a document with its data model
// reset, and a record of what the panel hands to the link.
#pragma once

#include "CDlgMicEffect.h"
#include "CVxMICDoc.h"
#include "SendRecorder.h"
#include "LinkGlobals.h"
#include "ShellTestSupport.h"
#include "activex/ControlHost.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace efftest {

struct Sent {
    int id;  // 0 for an effect select (bytes: previous, new select byte)
    std::vector<int> bytes;
    bool operator==(const Sent&) const = default;
};

inline void RegisterModules(const QTemporaryDir& reg)
{
    qputenv("SONVARA_CONTROL_REGISTRY", (reg.path() + "/controls.reg").toLocal8Bit());
    ax::ControlHost host;
    for (const char* m : {"Hfader", "Vfader", "Keyshift"}) {
        const QString path = QDir(QCoreApplication::applicationDirPath() + "/../lib")
                                 .absoluteFilePath(QStringLiteral("lib%1.so").arg(QLatin1String(m)));
        QString error;
        ASSERT_EQ(host.registerModule(path, &error), ax::S_OK) << m << ": " << error.toStdString();
    }
}

// A document (the active one) with its model's initial values, and the
// panel on a window of the main view's size.
class PanelFixture : public ::testing::Test {
public:
    void SetUp() override
    {
        EnsureQtApp();
        ASSERT_TRUE(m_reg.isValid());
        RegisterModules(m_reg);
        ver_lang = LANG_ENG;
        m_doc = std::make_unique<CVxMICDoc>();
        d().InitData();
        m_view = std::make_unique<QWidget>();
        m_view->resize(1000, 700);
        m_panel = new CDlgMicEffect(m_view.get());
        m_panel->setGeometry(562, 379, 434, 312);
        m_view->show();
        m_panel->SetupParamColumns();
        m_panel->RefreshPanel();
        // Parameter messages and effect selects as the link is asked for
        // them, in the order they happen.
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
    }
    void TearDown() override
    {
        SetParamSendRecorder({});
        m_view.reset();
        m_doc.reset();
        ver_lang = LANG_CHS;
    }
    CVxDATA& d() { return m_doc->m_data; }
    CDlgMicEffect& panel() { return *m_panel; }
    // The data model changed wholesale: the panel shows it again.
    void Reload()
    {
        panel().RefreshPanel();
        sent.clear();
    }

    std::vector<Sent> sent;

protected:
    QTemporaryDir m_reg;
    std::unique_ptr<CVxMICDoc> m_doc;
    std::unique_ptr<QWidget> m_view;
    CDlgMicEffect* m_panel = nullptr;
};

}  // namespace efftest
