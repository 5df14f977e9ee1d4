// Wrapper of the vertical fader.
#pragma once

#include "CHfader.h"

// Each property is reached by a fixed number, 1 to 5, and the setter and getter of a pair have to
// use the same one. Ctrlenable comes back as an integer, where everything but 0 reads as true.
class CVfader : public CAxWrapper {
public:
    QUuid ClassId() const override;

    void SetPos(std::int32_t v) { put(1, i4(v)); }
    std::int32_t GetPos() const { return get(1).toInt(); }
    void SetCtrltype(std::int32_t v) { put(2, i4(v)); }
    std::int32_t GetCtrltype() const { return get(2).toInt(); }
    void SetMin(std::int32_t v) { put(3, i4(v)); }
    std::int32_t GetMin() const { return get(3).toInt(); }
    void SetMax(std::int32_t v) { put(4, i4(v)); }
    std::int32_t GetMax() const { return get(4).toInt(); }
    void SetCtrlenable(bool v) { put(5, boolean(v)); }
    bool GetCtrlenable() const { return get(5).toInt() != 0; }
};
