// Packet codec throughput: WrapperBytes (frame + scramble) followed by GetAllUnWrapperBytes
// (cut the frame back out) on 1 KiB packets, beside its limit, the fastest plain loop doing the
// scrambling's work: copy the packet into a frame-sized buffer XORing eight bytes at a time
// against a doubled 256-byte key table. Target: the codec at least half the limit's bytes per
// second (its time at most twice the limit's). The two halves of the codec are also measured
// alone, to show where the time goes. The program prints the ratio and fails when it is over.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/RatioReport.h"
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
BENCHMARK(BM_PacketCodec_WrapThenUnwrap_1KiB)->ComputeStatistics("min", twbench::Fastest);

// The halves alone: framing and scrambling one packet; cutting one frame back out.
void BM_PacketCodec_WrapOnly_1KiB(benchmark::State& state) {
    CProto sender;
    const Bytes packet = MakePacket();
    for (auto _ : state) {
        Bytes frame = sender.WrapperBytes(packet);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacketSize));
}
BENCHMARK(BM_PacketCodec_WrapOnly_1KiB)->ComputeStatistics("min", twbench::Fastest);

void BM_PacketCodec_UnwrapOnly_1KiB(benchmark::State& state) {
    CProto sender, receiver;
    const Bytes frame = sender.WrapperBytes(MakePacket());
    for (auto _ : state) {
        std::vector<Bytes> packets = receiver.GetAllUnWrapperBytes(frame);
        benchmark::DoNotOptimize(packets.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacketSize));
}
BENCHMARK(BM_PacketCodec_UnwrapOnly_1KiB)->ComputeStatistics("min", twbench::Fastest);

// The limit: copy the same bytes into a frame-sized buffer, XORing eight at a time with the key
// stream from a doubled table (so every run of key bytes is contiguous).
void BM_PacketCodec_Limit_CopyXor_1KiB(benchmark::State& state) {
    CProto keys;
    keys.InitRandDic(0x5EED1234);
    Bytes key = keys.WrapperBytes(Bytes(2 + 254, 0));  // 256 key bytes
    Bytes key2(key.begin(), key.end());
    key2.insert(key2.end(), key.begin(), key.end());
    const Bytes packet = MakePacket();
    Bytes out(kPacketSize + 2);
    for (auto _ : state) {
        for (size_t i = 0; i < kPacketSize; i += 8) {
            uint64_t a, b;
            std::memcpy(&a, packet.data() + i, 8);
            std::memcpy(&b, key2.data() + (i & 255), 8);
            a ^= b;
            std::memcpy(out.data() + 2 + i, &a, 8);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPacketSize));
}
BENCHMARK(BM_PacketCodec_Limit_CopyXor_1KiB)->ComputeStatistics("min", twbench::Fastest);

}  // namespace

int main(int argc, char** argv) {
    // Half the limit's speed: at most twice its time.
    return twbench::RunAndCompare(argc, argv,
                                  {{"BM_PacketCodec_WrapThenUnwrap_1KiB", "BM_PacketCodec_Limit_CopyXor_1KiB", 1.0, 2.0}},
                                  "codec time / limit time");
}
