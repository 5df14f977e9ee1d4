// A channel page of any index and model profile, made in a host widget with
// a document and its data model, every message the page sends recorded.
// PageSettings says how the pages' own tests differ from the common set-up.
#pragma once

#include "ChannelPages.h"
#include "activex/ActiveXControl.h"
#include "activex/ControlHost.h"
#include "CVxMICDoc.h"
#include "SendRecorder.h"
#include "LinkGlobals.h"
#include "ShellTestSupport.h"
#include "TestArtifacts.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace pagetest {

struct Sent {
    int id;
    std::vector<int> bytes;
};

struct PageSettings {
    // Width of the host and of the page in it.
    int hostWidth = 1014;
    // Register the control modules from lib/*.so as an installation does;
    // otherwise the registry is empty and the page takes its controls
    // straight from the built modules, writing nothing.
    bool registerModules = false;
    // child() finds controls anywhere below the page, not only its own.
    bool searchDescendants = false;
    // Changes to the data model before the page is made.
    std::function<void(CVxDATA&)> prepare;
};

class Page {
public:
    Page(int index, const ModelProfile& profile = kCurrentProfile, const PageSettings& settings = {})
        : m_settings(settings)
    {
        EnsureQtApp();
        EXPECT_TRUE(m_reg.isValid());
        qputenv("SONVARA_CONTROL_REGISTRY", RegistryFile().toLocal8Bit());
        if (settings.registerModules && !RegisterModules())
            return;
        ver_lang = LANG_CHS;
        doc = std::make_unique<CVxMICDoc>();
        doc->m_data.InitData();
        if (settings.prepare)
            settings.prepare(doc->m_data);
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
        host = std::make_unique<QWidget>();
        host->resize(settings.hostWidth, 700);
        auto made = MakeTemplatePage(index, profile);
        page = made.release();
        ok = page->CreatePage(host.get());
        page->setGeometry(0, 0, settings.hostWidth, 700);
        page->show();
        host->show();
        page->OnSetActive();
        sent.clear();
    }
    ~Page()
    {
        SetParamSendRecorder({});
        host.reset();
        doc.reset();
        qunsetenv("SONVARA_CONTROL_REGISTRY");
        ver_lang = LANG_CHS;
    }

    CVxDATA& d() { return doc->m_data; }
    QString RegistryFile() const { return m_reg.path() + "/controls.reg"; }
    template <class T = QWidget>
    T* child(int id) const
    {
        return page->findChild<T*>(QString::number(id), m_settings.searchDescendants
                                                            ? Qt::FindChildrenRecursively
                                                            : Qt::FindDirectChildrenOnly);
    }
    QLineEdit* edit(int id) const { return child<QLineEdit>(id); }
    // Types `text` into edit `id` and presses Enter in it.
    void enter(int id, const QString& text)
    {
        QLineEdit* e = edit(id);
        ASSERT_NE(e, nullptr) << id;
        ASSERT_TRUE(e->isEnabled()) << id;
        e->setFocus();
        e->setText(text);
        QTest::keyClick(e, Qt::Key_Return);
    }
    void reload()
    {
        page->OnSetActive();
        sent.clear();
    }

    PageSettings m_settings;
    QTemporaryDir m_reg;
    std::unique_ptr<CVxMICDoc> doc;
    std::unique_ptr<QWidget> host;
    CChannelPageTemplate* page = nullptr;  // owned by the host
    bool ok = false;
    std::vector<Sent> sent;

private:
    bool RegisterModules()
    {
        ax::ControlHost registrar;
        for (const char* m : {"Hfader", "Vfader", "Bandgrid", "Pagebar2"}) {
            const QString path = QDir(QCoreApplication::applicationDirPath() + "/../lib")
                                     .absoluteFilePath(QStringLiteral("lib%1.so").arg(QLatin1String(m)));
            QString error;
            const auto result = registrar.registerModule(path, &error);
            EXPECT_EQ(result, ax::S_OK) << m << ": " << error.toStdString();
            if (result != ax::S_OK)
                return false;
        }
        return true;
    }
};

// A fixture on one page of class PageT, made by the harness with
// `settings`; a case stops when the page could not be made.
template <class PageT>
class PageTest : public ::testing::Test {
public:
    PageTest(int index, const PageSettings& settings)
        : m_page(index, kCurrentProfile, settings), page(static_cast<PageT*>(m_page.page))
    { }
    void SetUp() override { ASSERT_TRUE(m_page.ok); }

    CVxDATA& d() { return m_page.d(); }
    template <class T>
    T* child(int id) const
    {
        return m_page.child<T>(id);
    }
    QLineEdit* edit(int id) const { return child<QLineEdit>(id); }
    void enter(int id, const QString& text) { m_page.enter(id, text); }

    Page m_page;
    PageT* page;  // owned by the host
    std::vector<Sent>& sent = m_page.sent;
};

// "one value" messages: id high byte, id low byte, value.
inline std::vector<int> OneByte(int id, int value)
{
    return {id >> 8, id & 0xFF, value & 0xFF};
}

}  // namespace pagetest
