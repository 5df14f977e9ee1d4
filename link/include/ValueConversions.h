// The unit's values as people read and type them, written once: equaliser
// gain codes in dB, levels and gates in dB, filters in Hz, delays in
// milliseconds and as distances. The pages, the response curve and the
// dialogs show and take values through these; the frequency and bandwidth
// tables are in FrequencyTables.h.
#pragma once

#include <string>

#ifndef SONLINK_API
#define SONLINK_API __attribute__((visibility("default")))
#endif

namespace vxconv {

// ---- equaliser gain: codes 8..248 in 0.1 dB steps, 128 = 0 dB
inline constexpr int GAIN_CODE_MIN = 8;
inline constexpr int GAIN_CODE_ZERO = 128;
inline constexpr int GAIN_CODE_MAX = 248;

// Tenths of a dB of a gain code, and back.
constexpr int GainTenths(int code)
{
    return code - GAIN_CODE_ZERO;
}
constexpr int GainCode(int tenths)
{
    return tenths + GAIN_CODE_ZERO;
}
constexpr double GainDb(int code)
{
    return GainTenths(code) / 10.0;
}

// "%.1fdB" of a gain in dB: "-3.5dB", "0.0dB", "12.0dB".
SONLINK_API std::string GainDbText(double db);
// The text of a gain code.
SONLINK_API std::string GainText(int code);

// ---- levels: steps, 0 = mute; the mic shows v - 26 dB, the others v - 30 dB
inline constexpr int MIC_LEVEL_OFFSET = 26;
inline constexpr int LEVEL_OFFSET = 30;

constexpr int LevelDb(int steps, int offset)
{
    return steps - offset;
}
constexpr int LevelSteps(int db, int offset)
{
    return db + offset;
}

// Sub volumes are dB (-20..10) and travel 30 higher.
inline constexpr int SUB_VOL_WIRE_OFFSET = 30;
constexpr int SubVolToWire(int db)
{
    return db + SUB_VOL_WIRE_OFFSET;
}
constexpr int SubVolFromWire(int b)
{
    return b - SUB_VOL_WIRE_OFFSET;
}

// "%ddB" of a whole number of dB.
SONLINK_API std::string DbText(int db);

// ---- noise gate 0..8: 0 is -90 dB, else v * 6 - 72 dB
constexpr int GateDb(int v)
{
    return v == 0 ? -90 : v * 6 - 72;
}
// Typed dB back to a gate step (below -66 dB: off); not yet limited.
constexpr int GateFromDb(int db)
{
    return db < -66 ? 0 : (db + 72) / 6;
}

// ---- high-pass and low-cut 0..19: 0 is off, else v * 10 + 10 Hz
constexpr int FilterHz(int v)
{
    return v * 10 + 10;
}
// Typed Hz back to a step (below 10 Hz: off); not yet limited.
constexpr int FilterFromHz(int hz)
{
    return hz < 10 ? 0 : hz / 10 - 1;
}

// ---- exciter threshold and limit: v - 24 dB
constexpr int ExciterDb(int v)
{
    return v - 24;
}
constexpr int ExciterFromDb(int db)
{
    return db + 24;
}

// ---- delays: the music delay counts 0.5 ms steps, the sub delay 0.1 ms steps
inline constexpr double MUSIC_DELAY_STEP_MS = 0.5;
inline constexpr double SUB_DELAY_STEP_MS = 0.1;

constexpr double MusicDelayMs(int steps)
{
    return steps * MUSIC_DELAY_STEP_MS;
}
constexpr double SubDelayMs(int steps)
{
    return steps * SUB_DELAY_STEP_MS;
}

// One sample at 48 kHz lasts 0.02083333 ms; sound travels 0.00717556 m, or
// 0.02354166 ft, in that time.
inline constexpr double SAMPLE_MS = 0.02083333;
inline constexpr double METRES_PER_SAMPLE = 0.00717556;
inline constexpr double FEET_PER_SAMPLE = 0.02354166;

// The distance sound travels in `ms`.
constexpr double DelayMetres(double ms)
{
    return ms / SAMPLE_MS * METRES_PER_SAMPLE;
}
constexpr double DelayFeet(double ms)
{
    return ms / SAMPLE_MS * FEET_PER_SAMPLE;
}

// "%.2fM" and "%.2fFt" of the distance of a delay of `ms`.
SONLINK_API std::string DelayMetresText(double ms);
SONLINK_API std::string DelayFeetText(double ms);

}  // namespace vxconv
