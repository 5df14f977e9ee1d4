// What the emulated unit has received of everything written to its line so
// far, without guessing how long the bytes take to cross: a marker the idle
// unit ignores goes down the same line behind them, and the call waits until
// it arrives. The marker stays in the unit's record.
#pragma once

#include "LinkWrite.h"
#include "SerialPort.h"
#include "UnitSim.h"
#include "UnitSimProcess.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace testsupport {

// No control byte, so the unit stays idle when it follows nothing.
inline const std::vector<uint8_t>& LineMarker()
{
    static const std::vector<uint8_t> marker{0xEE, 0x00, 0xEE, 0x00};
    return marker;
}

// The bytes before the marker. Written through the link's port while it is
// open, else on a descriptor of our own on the unit's terminal.
inline std::vector<uint8_t> ReceivedSoFar(unitsim::UnitSimProcess& unit)
{
    const std::vector<uint8_t>& marker = LineMarker();
    if (PortIsOpen()) {
        EXPECT_EQ(WritePortBytes(marker.data(), static_cast<int>(marker.size())), 1);
    } else {
        const int fd = open(unit.SlavePath().c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
        EXPECT_GE(fd, 0) << "the unit's terminal";
        if (fd >= 0) {
            EXPECT_EQ(write(fd, marker.data(), marker.size()), static_cast<ssize_t>(marker.size()));
            close(fd);
        }
    }
    const auto endsWithMarker = [&](const std::vector<uint8_t>& rx) {
        return rx.size() >= marker.size() &&
               std::equal(marker.begin(), marker.end(), rx.end() - marker.size());
    };
    std::vector<uint8_t> rx;
    const bool arrived = unitsim::UnitSimProcess::WaitFor(
        [&] {
            rx = unit.Received();
            return endsWithMarker(rx);
        },
        5000);
    EXPECT_TRUE(arrived) << "the marker did not arrive last: " << unitsim::Hex(rx);
    if (arrived)
        rx.resize(rx.size() - marker.size());
    return rx;
}

}  // namespace testsupport
