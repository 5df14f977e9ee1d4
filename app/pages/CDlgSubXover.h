// The subwoofer's crossover dialog (dialog 303): edits one of the two
// crossover filters, high-pass or low-pass, at a time: its filter type from a
// list and its frequency with an edit and a scroll bar. Every change is
// written into the document's data model and sent at once; the dialog has
// no Cancel and no undo, closing it only ends the editing.
#pragma once

#include <QDialog>
#include <QScrollBar>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class CVxDATA;

enum : int {
    IDD_SUB_XOVER = 303,
    IDC_XOVER_TYPE_LIST = 1474,
    IDC_XOVER_SCROLL = 1476,
    IDC_XOVER_FREQ_EDIT = 1477,
    IDC_XOVER_HIGHPASS = 1478,
    IDC_XOVER_LOWPASS = 1479,
    IDC_XOVER_RANGE_MIN = 1498,
    IDC_XOVER_RANGE_MAX = 1499,
};

// Frequency indexes that bound the crossover ranges: 35.1 Hz (lowest
// low-pass) and 2000 Hz (highest crossover frequency).
enum : int {
    XOVER_LP_LOWEST = 65,
    XOVER_TOP = 274
};

// Scroll codes of a scroll bar's notifications.
enum ScrollCode : int {
    SB_LINELEFT = 0,
    SB_LINERIGHT = 1,
    SB_PAGELEFT = 2,
    SB_PAGERIGHT = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_LEFT = 6,   // Home
    SB_RIGHT = 7,  // End
    SB_ENDSCROLL = 8,
};

// Horizontal scroll bar that reports in scroll codes: one code per step the
// user takes (arrow, trough, key, thumb), and SB_ENDSCROLL when the mouse
// button or the key is let go.
class CXoverScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit CXoverScrollBar(QWidget* parent);

signals:
    void scrolled(int code, int pos);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;

private:
    void OnAction(int action);
};

class CDlgSubXover : public QDialog {
    Q_OBJECT
public:
    // `textLang`: language of the dialog's texts and type names (0 Chinese,
    // 1 English); the build's built-in language unless a caller asks.
    explicit CDlgSubXover(QWidget* parent = nullptr, int textLang = -1);
    ~CDlgSubXover() override;

    // Loads the dialog for the filter that sub_xoversel selects.
    void ShowFilter();
    // A radio button was clicked: the checked one selects the filter.
    void OnFilterRadio();
    // A list entry was chosen: its type is stored and sent.
    void OnSelChangeType();
    // A scroll notification of the scroll bar.
    void OnHScroll(int code, int pos);
    // Enter in the frequency edit: the typed frequency is stored and sent.
    void CommitFreqEdit();

    // The ranges while the dialog is open.
    int HpMin() const { return hpMin; }
    int HpMax() const { return hpMax; }
    int LpMin() const { return lpMin; }
    int LpMax() const { return lpMax; }

    // The step a scroll code takes (0 for the thumb and end codes).
    static int ScrollStep(int code);
    // Index of a typed frequency in hertz, before the filter's range applies:
    // below 8 Hz index 0, above 20000 Hz index 394, else the first index from
    // 1 up whose frequency is at least `hz`.
    static int TypedFreqIndex(double hz);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    CVxDATA* Data() const;
    bool LowPass() const;
    // The selected filter's frequency field and range.
    int& Freq(CVxDATA& d) const;
    int RangeMin() const;
    int RangeMax() const;
    void Send(CVxDATA& d);
    void WatchKeys(QObject* o);

    // Declared in the order the ranges have always been kept.
    int hpMax = 0;
    int lpMin = 0;
    int hpMin = 0;
    int lpMax = 0;
    int m_lang;
    bool m_loading = false;

    QListWidget* m_typeList = nullptr;
    QLineEdit* m_freqEdit = nullptr;
    CXoverScrollBar* m_scroll = nullptr;
    QLabel* m_rangeMin = nullptr;
    QLabel* m_rangeMax = nullptr;
    QPushButton* m_highPass = nullptr;
    QPushButton* m_lowPass = nullptr;
    QPushButton* m_exit = nullptr;
};
