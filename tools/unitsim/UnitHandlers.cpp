// The operations the emulated unit answers, one handler per command.
#include "UnitSim.h"

#include <algorithm>

namespace unitsim {

void RegisterConnectionHandlers(UnitEngine& e)
{
    // '0' 'Q': connect. The connect reply follows the PC's continue.
    e.Register(0x30, 0x51, [](UnitState&, const Frame&, Script& s) {
        Step reply;
        reply.reply = [](UnitState& u, const Bytes&) {
            u.connected = true;
            // 15, five bytes of connect information (zero-padded), 51.
            Bytes r(7, 0x00);
            r[0] = 0x15;
            std::copy_n(u.connectInfo.begin(), std::min<size_t>(u.connectInfo.size(), 5), r.begin() + 1);
            r[6] = 0x51;
            return r;
        };
        s.steps.push_back(reply);
        return true;
    });
    // '0' 00: disconnect.
    e.Register(0x30, 0x00, [](UnitState&, const Frame&, Script& s) {
        Step reply;
        reply.reply = [](UnitState& u, const Bytes&) {
            u.connected = false;
            return Bytes{0x51};
        };
        s.steps.push_back(reply);
        return true;
    });
    // '0' A0: port search; the identity block follows the continue.
    e.Register(0x30, 0xA0, [](UnitState&, const Frame&, Script& s) {
        Step reply;
        reply.isAck = false;
        reply.reply = [](UnitState& u, const Bytes&) {
            Bytes r(16, 0x00);
            r[0] = ' ';
            for (size_t i = 0; i < 6 && i < u.identity.size(); ++i)
                r[1 + i] = static_cast<uint8_t>(u.identity[i]);
            return r;
        };
        s.steps.push_back(reply);
        return true;
    });
}

void RegisterAllHandlers(UnitEngine& e)
{
    RegisterConnectionHandlers(e);
    RegisterOpsHandlers(e);
}

}  // namespace unitsim
