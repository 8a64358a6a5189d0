#pragma once
// DownloadHandler: the response of a finished web request, as text, as bytes, or decoded into
// the object the request asked for (a texture, an audio clip of a given encoding, an asset
// bundle). Decoding happens once, in Decode(); the decoded object is shared, so a caller that
// keeps it keeps it alive after the handler is disposed. Dispose() empties the handler: its
// text and bytes read as empty and it holds no decoded object any more.
//
//   auto handler = tw::DownloadHandler::Make(request, tw::DownloadKind::Texture);
//   if (handler->Decode()) Use(handler->GetTexture());   // else handler->Error() says why
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/http/WebRequest.h"

namespace tw {

class AssetBundle;
class AudioClip;
class Texture;

enum class DownloadKind { Buffer, Texture, AudioClip, AssetBundle };

// The encodings a downloaded audio clip may be asked for. Unknown takes whatever encoding the
// bytes have; the others refuse bytes of another encoding.
enum class AudioType : int32_t { Unknown = 0, Wav = 1, Ogg = 2, Mp3 = 3 };

class DownloadHandler {
public:
    // The checksum a bundle request gives when it knows none: only the bundle's own entry
    // checksums are verified. 0 means the same.
    static constexpr uint32_t kNoChecksum = 0xFFFFFFFFu;

    static std::shared_ptr<DownloadHandler> Make(std::shared_ptr<WebRequest> request, DownloadKind kind,
                                                 AudioType audioType = AudioType::Unknown,
                                                 uint32_t checksum = kNoChecksum);

    DownloadKind Kind() const { return _kind; }
    AudioType GetAudioType() const { return _audioType; }
    uint32_t Checksum() const { return _checksum; }

    const std::string& Text() const;
    std::span<const uint8_t> Bytes() const;

    // Decodes the response into the object of its kind (a Buffer needs nothing). False with the
    // reason in Error() when the bytes are not such an object; the reason names the URL.
    bool Decode();
    const std::string& Error() const { return _error; }

    // Null unless the kind matches and Decode succeeded.
    std::shared_ptr<tw::Texture> GetTexture() const { return _texture; }
    std::shared_ptr<tw::AudioClip> GetAudioClip() const { return _audioClip; }
    std::shared_ptr<tw::AssetBundle> GetAssetBundle() const { return _assetBundle; }

    void Dispose();
    bool IsDisposed() const { return !_request; }

    // CRC-32 (the zip and PNG one) of bytes.
    static uint32_t Crc32(std::span<const uint8_t> bytes);

private:
    DownloadHandler(std::shared_ptr<WebRequest> request, DownloadKind kind, AudioType audioType, uint32_t checksum)
        : _request(std::move(request)), _kind(kind), _audioType(audioType), _checksum(checksum) {}
    bool DecodeAudio();
    bool DecodeBundle();

    std::shared_ptr<WebRequest> _request;
    DownloadKind _kind;
    AudioType _audioType;
    uint32_t _checksum;
    std::string _error;
    std::shared_ptr<tw::Texture> _texture;
    std::shared_ptr<tw::AudioClip> _audioClip;
    std::shared_ptr<tw::AssetBundle> _assetBundle;
};

}  // namespace tw
