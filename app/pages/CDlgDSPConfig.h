// The DSP property sheet: four channel pages (MIC, MUSIC, SUB, CENTER) of
// its own, separate from the main window's, as one modal sheet with a tab
// per page. A page's window is made when its tab is first shown, and every
// time a tab is shown the page reloads itself from the data model. Nothing
// in the program opens the sheet.
#pragma once

#include "ChannelPageBase.h"

#include <QDialog>

#include <array>
#include <memory>

class QTabWidget;

class CDlgDSPConfig : public QDialog {
    Q_OBJECT
public:
    // `caption`: the sheet's title; `selectPage`: the tab shown first.
    explicit CDlgDSPConfig(const QString& caption, QWidget* parent = nullptr, int selectPage = 0);
    ~CDlgDSPConfig() override;

    // Pages in tab order: MIC, MUSIC, SUB, CENTER.
    static constexpr int kPageCount = 4;
    static const std::array<int, kPageCount>& PageIndexes();
    CChannelPage* Page(int tab) const;
    QTabWidget* Tabs() const { return m_tabs; }

private:
    void ShowTab(int tab);

    std::array<std::unique_ptr<CChannelPage>, kPageCount> m_pages;
    std::array<QWidget*, kPageCount> m_holders{};
    QTabWidget* m_tabs = nullptr;
};

// The main view's use of the sheet: caption string 1565 in the program's
// language, no parent, first page 0, run modally.
int RunDspConfigSheet();
