// The operations the emulated unit answers, one handler per command.
#include "UnitSim.h"

#include <algorithm>

namespace unitsim {

void RegisterConnectionHandlers(UnitEngine& e)
{
    // Connect. The connect reply follows the PC's continue.
    e.Register(cmd::kConnect, [](UnitState&, const Frame&, Script& s) {
        Step reply;
        reply.reply = [](UnitState& u, const Bytes&) {
            u.connected = true;
            // The first byte, five bytes of connect information (zero-padded), ACK_BYTE.
            Bytes r(REPLY_CONNECT_LEN, 0x00);
            r[0] = REPLY_CONNECT_FIRST;
            std::copy_n(u.connectInfo.begin(), std::min<size_t>(u.connectInfo.size(), 5), r.begin() + 1);
            r[REPLY_CONNECT_LEN - 1] = ACK_BYTE;
            return r;
        };
        s.steps.push_back(reply);
        return true;
    });
    // Disconnect.
    e.Register(cmd::kDisconnect, [](UnitState&, const Frame&, Script& s) {
        Step reply;
        reply.reply = [](UnitState& u, const Bytes&) {
            u.connected = false;
            return Bytes{ACK_BYTE};
        };
        s.steps.push_back(reply);
        return true;
    });
    // Port search; the identity block follows the continue.
    e.Register(cmd::kIdentify, [](UnitState&, const Frame&, Script& s) {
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
