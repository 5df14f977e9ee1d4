// Wrapper of the equaliser band list. The column texts are '#'-ended field
// lists, one field per band row.
#pragma once

#include "CHfader.h"

#include <QString>

// Passes the list's state through properties numbered 1 to 9, with one number shared by the setter
// and getter of a pair. A column text travels as one whole string, so a change to a single band's
// field means setting the complete column again.
class CZelList : public CAxWrapper {
public:
    QUuid ClassId() const override;

    void SetPoscur(std::int16_t v) { put(1, i2(v)); }
    // The property is written as a 16-bit value through i2(), so the int from toInt() is narrowed
    // back to that type.
    std::int16_t GetPoscur() const { return static_cast<std::int16_t>(get(1).toInt()); }
    void SetCountlist(std::int16_t v) { put(2, i2(v)); }
    std::int16_t GetCountlist() const { return static_cast<std::int16_t>(get(2).toInt()); }
    void SetBandwidth(const QString& v) { put(3, v); }
    QString GetBandwidth() const { return get(3).toString(); }
    void SetGain(const QString& v) { put(4, v); }
    QString GetGain() const { return get(4).toString(); }
    void SetType(const QString& v) { put(5, v); }
    QString GetType() const { return get(5).toString(); }
    void SetFreq(const QString& v) { put(6, v); }
    QString GetFreq() const { return get(6).toString(); }
    void SetSelflag(bool v) { put(7, boolean(v)); }
    bool GetSelflag() const { return get(7).toInt() != 0; }
    void SetTitle(const QString& v) { put(8, v); }
    QString GetTitle() const { return get(8).toString(); }
    void SetTopwidth(std::int32_t v) { put(9, i4(v)); }
    std::int32_t GetTopwidth() const { return get(9).toInt(); }
};
