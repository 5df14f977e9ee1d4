// What the program handed the link to send, as the link built it: the tests
// of the pages and panels read it here, at the boundary, instead of the
// program building each message a second time for them.
#pragma once

#include "CVxDATA.h"

#include <functional>

// Called with every parameter message SendParam builds (id, the message,
// its length) and with every effect select SendMICEffsel is asked for (id 0,
// the previous and the new select byte), online or not, on the calling
// thread. Empty by default: the program never sets it.
using ParamSendRecorder = std::function<void(int id, const BYTE* msg, int len)>;
SONLINK_API void SetParamSendRecorder(ParamSendRecorder recorder);

// Hands a built message to the recorder, when one is set.
void RecordParamSend(int id, const BYTE* msg, int len);
