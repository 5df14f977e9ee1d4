// The button bar (dialog 324): the row of picture buttons along the top of the
// main window, the online indicator and the connection status text. It is the
// only way to connect and disconnect, lock and unlock, and to open the device
// settings, the memory manager, the system sheet, the serial-port dialog and
// the About box.
#pragma once

#include "ButtonBarArt.h"
#include "ShellParts.h"

#include <QAbstractButton>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QLabel;

enum : int {
    IDD_DLG_MENU = 324
};

// Picture button: an up image and a pressed image, no focus or disabled image.
class CPictureButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit CPictureButton(int id, QWidget* parent);
    // Loads the two pictures by resource id.
    void SetPictures(ButtonPictures pictures);
    ButtonPictures Pictures() const { return m_ids; }
    // The picture drawn in the current state.
    QPixmap CurrentPicture() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    ButtonPictures m_ids{0, 0};
    QPixmap m_up;
    QPixmap m_down;
};

class CDlgMenu : public QWidget, public ButtonBarPart {
    Q_OBJECT
public:
    explicit CDlgMenu(QWidget* parent = nullptr);
    ~CDlgMenu() override;

    QWidget* Widget() override { return this; }

    // Brings the indicator, the status text and all seven button pictures up
    // to date with the connection state, the lock state and the language.
    void UpdateConnectState() override;

    CPictureButton* Button(BarButton b) const;
    QLabel* Indicator() const { return m_indicator; }
    QLabel* StatusText() const { return m_status; }

    // The memory manager that the Memory button runs modally; nothing runs
    // while none is registered.
    static void SetMemoryManagerRunner(std::function<void()> run);

    // The built-in texts of the status line in the build's language.
    static QString ConnectingText();
    static QString OnlineText();
    static QString OfflineText();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void OnConnectClicked();
    void OnDeviceClicked();
    void OnSystemClicked();
    void OnRs232Clicked();
    void OnLockClicked();
    void OnMemoryClicked();
    void OnAboutClicked();

    CPictureButton* m_buttons[7] = {};
    QLabel* m_indicator;
    QLabel* m_status;
};
