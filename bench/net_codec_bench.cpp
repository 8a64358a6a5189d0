// Packet codec throughput: WrapperBytes (frame + scramble) followed by GetAllUnWrapperBytes
// (cut the frame back out) on 1 KiB packets, beside its limit, a plain copy-and-XOR loop over the
// same bytes. Target: the codec at least half the limit's bytes per second.
#include <benchmark/benchmark.h>

#include "framework/net/CProto.h"

namespace {

using M_Core::Bytes;
using M_Core::CProto;

constexpr size_t kPacketSize = 1024;

Bytes MakePacket() {
    Bytes packet(kPacketSize);
    for (size_t i = 0; i < packet.size(); ++i) packet[i] = static_cast<uint8_t>(i * 7 + 3);
    return packet;
}

void BM_PacketCodec_WrapThenUnwrap_1KiB(benchmark::State& state) {
    // Incoming frames are not scrambled, so the sender here has no seed: its key table is all
    // zeros, and the scrambling pass costs the same as with a seed.
    CProto sender, receiver;
    const Bytes packet = MakePacket();
    for (auto _ : state) {
        Bytes frame = sender.WrapperBytes(packet);
        std::vector<Bytes> packets = receiver.GetAllUnWrapperBytes(frame);
        if (packets.size() != 1 || packets[0].size() != kPacketSize) {
            state.SkipWithError("the codec did not return the packet");
            break;
        }
        benchmark::DoNotOptimize(packets.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacketSize));
}
BENCHMARK(BM_PacketCodec_WrapThenUnwrap_1KiB);

// The limit: copy the same bytes into a frame-sized buffer, XORing each with a key byte.
void BM_PacketCodec_Limit_CopyXor_1KiB(benchmark::State& state) {
    CProto keys;
    keys.InitRandDic(0x5EED1234);
    Bytes key = keys.WrapperBytes(Bytes(2 + 254, 0));  // 256 key bytes
    const Bytes packet = MakePacket();
    Bytes out(kPacketSize + 2);
    for (auto _ : state) {
        for (size_t i = 0; i < kPacketSize; ++i) out[i + 2] = packet[i] ^ key[i & 255];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacketSize));
}
BENCHMARK(BM_PacketCodec_Limit_CopyXor_1KiB);

}  // namespace
