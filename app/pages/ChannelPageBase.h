// The base of the five channel pages that the page container holds, and the
// plain page frame that stands in for a channel page until that page's own
// class is registered. A page object exists before its window: the container
// allocates the five pages with itself and creates their windows later.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// Dialog ids of the channel pages, in the container's order.
enum : int {
    IDD_PAGE_MUSIC = 296,
    IDD_PAGE_MIC = 295,
    IDD_PAGE_CENTER = 301,
    IDD_PAGE_SUB = 299,
    IDD_PAGE_MAIN = 339,
};

// Page indices as the pages' tab bars pass them (tab number minus one).
enum : int {
    PAGE_MUSIC = 0,
    PAGE_MIC = 1,
    PAGE_CENTER = 2,
    PAGE_SUB = 3,
    PAGE_MAIN = 4,
    PAGE_COUNT = 5,
};

// Dialog id of page `index` (0..4); 0 for any other index.
int ChannelPageDialogId(int index);
// Channel name of page `index` ("MUSIC", "MIC", ...); empty for any other index.
QString ChannelPageName(int index);

class CChannelPage : public QWidget {
    Q_OBJECT
public:
    explicit CChannelPage(int dialogId);
    ~CChannelPage() override;

    int DialogId() const { return m_dialogId; }

    // Creates the page's window as a child of `parent` from its dialog and
    // runs the dialog initialisation; false when the window cannot be made.
    // The page starts hidden.
    bool CreatePage(QWidget* parent);
    bool HasWindow() const { return m_created; }
    // True for a page whose window is always made: a container may then make
    // it the first time the page is shown rather than at start-up.
    virtual bool WindowCanWait() const { return false; }

    // Activation step: reloads every control from the data model and redraws.
    // Runs while the page may still be hidden.
    virtual bool OnSetActive();

    // How often the activation step ran (pages and tests look at it).
    int ActivationCount() const { return m_activations; }

protected:
    // Dialog initialisation; false makes the window count as missing.
    virtual bool OnInitDialog() { return true; }
    // A press on the page (its tab bar, its ground) is the page's: it never
    // reaches the container beneath, which would follow its own tab row.
    void mousePressEvent(QMouseEvent* e) override;

private:
    int m_dialogId;
    bool m_created = false;
    int m_activations = 0;
};

// The plain frame of a channel page: the page's ground and its channel name,
// nothing to edit. Stands in for a channel page not built into the program.
class CPlainChannelPage : public CChannelPage {
    Q_OBJECT
public:
    explicit CPlainChannelPage(int index);
    int Index() const { return m_index; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_index;
};

// Maker of the channel page of an index (0..4); null gives the plain frame.
using ChannelPageMaker = std::function<std::unique_ptr<CChannelPage>(int index)>;

// The page of `index` from `make`, else (no maker, or no page from it) the
// plain frame; null for an index outside 0..4.
std::unique_ptr<CChannelPage> MakeChannelPage(int index, const ChannelPageMaker& make);
