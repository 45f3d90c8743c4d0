// The bytes that the server sends: cut into frames, opened as envelopes, and each body decoded as
// the message that its number names, on the main thread as the game does.
#include "fuzz/boot.h"
#include "net/codec/msg_decoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    if (size == 0) return 0;
    // The first byte says where the stream is cut in two, as a socket may deliver it.
    const std::string_view stream = Text(data + 1, size - 1);
    const size_t cut = stream.empty() ? 0 : data[0] % (stream.size() + 1);
    WGame::MsgEnDeCode::MsgDecoder decoder;
    decoder.DecoderFromByteArray(stream.substr(0, cut));
    decoder.DecoderFromByteArray(stream.substr(cut));
    decoder.FetchAllMsgQueue();
    return 0;
}
