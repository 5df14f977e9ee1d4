// Equaliser band list: a header of four column titles over `countlist` band
// rows (number, type, frequency, gain, bandwidth). Click or Up/Down selects a
// row and fires ClickIn(row).
#pragma once

#include "activex/ActiveXControl.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

class CBandgridCtrl : public ax::ActiveXControl {
    Q_OBJECT
public:
    static constexpr int kDispPoscur = 1;
    static constexpr int kDispCountlist = 2;
    static constexpr int kDispBandwidth = 3;
    static constexpr int kDispGain = 4;
    static constexpr int kDispType = 5;
    static constexpr int kDispFreq = 6;
    static constexpr int kDispSelflag = 7;
    static constexpr int kDispTitle = 8;
    static constexpr int kDispTopwidth = 9;
    static constexpr int kEventClickIn = 1;
    static constexpr int kHitSlots = 30;
    // Most band rows the list holds; a row count read from a stream is
    // limited to it.
    static constexpr int kMaxRows = kHitSlots;

    explicit CBandgridCtrl(QWidget* parent = nullptr);

    static const ax::ModuleIdentity& moduleIdentity();

    std::int32_t GetPoscur() const { return m_poscur; }
    void SetPoscur(std::int32_t v);
    std::int32_t GetCountlist() const { return m_countlist; }
    void SetCountlist(std::int32_t v);
    QString GetBandwidth() const;
    void SetBandwidth(const QString& v);
    QString GetGain() const;
    void SetGain(const QString& v);
    QString GetType() const;
    void SetType(const QString& v);
    QString GetFreq() const;
    void SetFreq(const QString& v);
    std::int32_t GetSelflag() const { return m_selflag; }
    void SetSelflag(std::int32_t v);
    QString GetTitle() const;
    void SetTitle(const QString& v);
    std::int32_t GetTopwidth() const { return m_topwidth; }
    void SetTopwidth(std::int32_t v);

    // Splits a '#'-ended column text into `rows` cells.
    static QStringList extractFields(const QString& text, int rows);

    // Input; the mouse and key handlers call these.
    void pressAt(QPoint p);
    void keyDown(int qtKey);

    // Draws the table at w x h and refreshes the hit table from that drawing.
    QImage render(int w, int h);
    const std::array<QRect, kHitSlots>& hitTable() const { return m_hit; }

protected:
    void doPropExchange(ax::PropExchange& px) override;
    void onExchangeDone(ax::PropExchange::Mode mode) override;
    QSize defaultExtentPixels() const override { return {168, 76}; }
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

private:
    void setText(QByteArray& field, const QString& v);

    // Stored in 16 bits, as the persisted form keeps them.
    std::int16_t m_poscur = 0;
    std::int16_t m_countlist = 6;
    // Column texts as bytes in the process code page, so a stream read from a
    // dialog is written back byte for byte.
    QByteArray m_bandwidth, m_gain, m_type, m_freq, m_title;
    std::int32_t m_selflag = 1;
    std::int32_t m_topwidth = 0;
    // Hit rectangles of the last drawing; right and lower edges outside.
    std::array<QRect, kHitSlots> m_hit{};
};
