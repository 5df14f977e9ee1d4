// A channel page of any index and model profile, made in a host widget with
// a document and its data model, every message the page sends recorded.
#pragma once

#include "ChannelPages.h"
#include "activex/ActiveXControl.h"
#include "CVxMICDoc.h"
#include "SendRecorder.h"
#include "LinkGlobals.h"
#include "ShellTestSupport.h"
#include "TestArtifacts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace pagetest {

struct Sent {
    int id;
    std::vector<int> bytes;
};

class Page {
public:
    Page(int index, const ModelProfile& profile = kCurrentProfile)
    {
        EnsureQtApp();
        // An empty registry: the page takes its controls straight from the
        // built modules and writes nothing.
        qputenv("SONVARA_CONTROL_REGISTRY", (m_reg.path() + "/controls.reg").toLocal8Bit());
        ver_lang = LANG_CHS;
        doc = std::make_unique<CVxMICDoc>();
        doc->m_data.InitData();
        SetParamSendRecorder([this](int id, const BYTE* m, int len) {
            sent.push_back({id, std::vector<int>(m, m + len)});
        });
        host = std::make_unique<QWidget>();
        host->resize(1014, 700);
        auto made = MakeTemplatePage(index, profile);
        page = made.release();
        ok = page->CreatePage(host.get());
        page->setGeometry(0, 0, 1014, 700);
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
    template <class T = QWidget>
    T* child(int id) const
    {
        return page->findChild<T*>(QString::number(id), Qt::FindDirectChildrenOnly);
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

    QTemporaryDir m_reg;
    std::unique_ptr<CVxMICDoc> doc;
    std::unique_ptr<QWidget> host;
    CChannelPageTemplate* page = nullptr;  // owned by the host
    bool ok = false;
    std::vector<Sent> sent;
};

// "one value" messages: id high byte, id low byte, value.
inline std::vector<int> OneByte(int id, int value)
{
    return {id >> 8, id & 0xFF, value & 0xFF};
}

}  // namespace pagetest
