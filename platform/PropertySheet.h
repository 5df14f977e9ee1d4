// A tabbed modal sheet of pages, as the program's settings sheets use it:
// pages are added in order and each is built the first time it is shown;
// before a page change the current page may keep the focus (OnKillActive)
// and the new page may refuse to become active (OnSetActive), for instance
// after closing the whole sheet. OK and Cancel end the sheet.
#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QDialogButtonBox;
class QStackedWidget;
class QTabBar;

namespace plat {

class PropertySheet;

class PropertyPage : public QWidget {
    Q_OBJECT
public:
    explicit PropertyPage(const QString& title, QWidget* parent = nullptr);

    QString Title() const { return m_title; }
    // The sheet holding the page, or nullptr before it was added.
    PropertySheet* Sheet() const { return m_sheet; }
    // True once the page has been built (its first showing).
    bool IsCreated() const { return m_created; }

    // Runs once, the first time the page is shown, before its OnSetActive:
    // a page builds its controls and reads what it shows here.
    virtual void OnInitDialog() { }
    // Runs each time the page is about to become the active one; false keeps
    // the previous page active (a page that ends the sheet returns false).
    virtual bool OnSetActive() { return true; }
    // Runs when another page is about to become active or the sheet is
    // accepted; false keeps this page active.
    virtual bool OnKillActive() { return true; }

private:
    friend class PropertySheet;
    void Create();

    QString m_title;
    PropertySheet* m_sheet = nullptr;
    bool m_created = false;
};

class PropertySheet : public QDialog {
    Q_OBJECT
public:
    // `startPage` is the page shown when the sheet first opens.
    explicit PropertySheet(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~PropertySheet() override;

    // Adds a page at the end; the sheet takes it as its child.
    void AddPage(PropertyPage* page);
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    PropertyPage* Page(int index) const;
    PropertyPage* ActivePage() const { return Page(m_active); }
    int ActiveIndex() const { return m_active; }

    // Asks for a page change as a click on its tab does: the current page's
    // OnKillActive, then (building the page when it is new) the new page's
    // OnSetActive. True when `index` is active afterwards.
    bool SetActivePage(int index);
    // Shows the start page when no page is active yet (the sheet does this
    // when it is first shown).
    void Start();
    // Ends the sheet with the given result (DlgOk / DlgCancel of
    // ModalDialogs.h); a page may call it from its hooks.
    void EndDialog(int result);
    // True once EndDialog, OK or Cancel ended the sheet.
    bool IsEnded() const { return m_ended; }
    int Result() const { return m_result; }

    QTabBar* TabBar() const { return m_tabs; }
    QDialogButtonBox* Buttons() const { return m_buttons; }

    void accept() override;
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnTabChanged(int index);

    QTabBar* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    std::vector<PropertyPage*> m_pages;
    int m_active = -1;
    int m_startPage = 0;
    bool m_changing = false;
    bool m_showing = false;
    bool m_ended = false;
    int m_result = 0;
};

}  // namespace plat
