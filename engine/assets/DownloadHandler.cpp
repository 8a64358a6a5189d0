/*
 * Turns a finished web response into the kind of object asked for: plain bytes, a texture, an
 * audio clip or an asset bundle. Decode picks the path by kind, stores the object only when it
 * succeeds and otherwise leaves the reason in the error text. The response is shared with the
 * request until Dispose lets go of it; after that the text and bytes read as empty and Decode
 * fails.
 */
#include "engine/assets/DownloadHandler.h"

#include <zlib.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AudioClip.h"
#include "engine/assets/Texture.h"

namespace tw {

namespace {

// Text returns a reference, so it needs a string that outlives the call when there is no request.
const std::string kEmpty;

const char* AudioTypeName(AudioType type) {
    switch (type) {
        case AudioType::Wav: return "WAV";
        case AudioType::Ogg: return "Ogg";
        case AudioType::Mp3: return "MP3";
        case AudioType::Unknown: break;
    }
    return "unknown";
}

AudioType TypeOf(AudioFormat format) {
    switch (format) {
        case AudioFormat::Wav: return AudioType::Wav;
        case AudioFormat::Ogg: return AudioType::Ogg;
        case AudioFormat::Mp3: return AudioType::Mp3;
    }
    return AudioType::Unknown;
}

// The last path segment of a URL without its query: the decoded object's name.
std::string NameOf(const std::string& url) {
    // The query is cut off first because it may hold slashes itself: "icons/ok.png?from=a/b" must
    // give "ok.png", not "b". A path that ends in a slash gives an empty name.
    std::string path = url.substr(0, url.find_first_of("?#"));
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::shared_ptr<DownloadHandler> DownloadHandler::Make(std::shared_ptr<WebRequest> request, DownloadKind kind,
                                                       AudioType audioType, uint32_t checksum) {
    return std::shared_ptr<DownloadHandler>(new DownloadHandler(std::move(request), kind, audioType, checksum));
}

const std::string& DownloadHandler::Text() const {
    return _request ? _request->Text() : kEmpty;
}

std::span<const uint8_t> DownloadHandler::Bytes() const {
    return _request ? _request->Bytes() : std::span<const uint8_t>{};
}

// Feeds the bytes to zlib in pieces of up to 1 GiB, passing the running value on, so the result is
// the same as for a single call. No bytes give 0.
uint32_t DownloadHandler::Crc32(std::span<const uint8_t> bytes) {
    uLong crc = crc32(0L, Z_NULL, 0);
    // zlib takes at most 4 GiB a call.
    for (size_t at = 0; at < bytes.size();) {
        size_t n = std::min<size_t>(bytes.size() - at, 1u << 30);
        crc = crc32(crc, bytes.data() + at, static_cast<uInt>(n));
        at += n;
    }
    return static_cast<uint32_t>(crc);
}

bool DownloadHandler::Decode() {
    // Cleared first so that a reason from an earlier call doesn't outlive a later success.
    _error.clear();
    if (!_request) {
        _error = "the response has been disposed";
        return false;
    }
    switch (_kind) {
        case DownloadKind::Buffer: return true;
        case DownloadKind::Texture: {
            std::string reason;
            auto texture = Texture::Decode(NameOf(_request->Url()), _request->Bytes(), reason);
            if (!texture) {
                _error = "the image of " + _request->Url() + " can't be decoded: " + reason;
                return false;
            }
            _texture = std::move(texture);
            return true;
        }
        case DownloadKind::AudioClip: return DecodeAudio();
        case DownloadKind::AssetBundle: return DecodeBundle();
    }
    return false;
}

bool DownloadHandler::DecodeAudio() {
    std::string reason;
    auto clip = AudioClip::Decode(NameOf(_request->Url()), _request->Text(), reason);
    if (!clip) {
        _error = "the audio clip of " + _request->Url() + " can't be decoded: " + reason;
        return false;
    }
    // The format comes from the clip's own bytes, not from the URL. Unknown accepts whatever was
    // found; any other type must match, or the decoded clip is dropped.
    if (_audioType != AudioType::Unknown && TypeOf(clip->Format()) != _audioType) {
        _error = "the audio clip of " + _request->Url() + " is " + AudioTypeName(TypeOf(clip->Format())) +
                 ", not the " + AudioTypeName(_audioType) + " asked for";
        return false;
    }
    _audioClip = std::move(clip);
    return true;
}

bool DownloadHandler::DecodeBundle() {
    auto bytes = _request->Bytes();
    // Both kNoChecksum and 0 turn the check off. Otherwise the CRC-32 of the whole response must
    // match before the bundle is opened.
    if (_checksum != kNoChecksum && _checksum != 0) {
        uint32_t actual = Crc32(bytes);
        if (actual != _checksum) {
            // The message takes 9 + 8 + 11 + 8 = 36 characters and a terminator, so 64 bytes are
            // enough.
            char text[64];
            std::snprintf(text, sizeof text, "checksum %08x, expected %08x", actual, _checksum);
            _error = "the bundle of " + _request->Url() + " is damaged: " + text;
            return false;
        }
    }
    // The entries of a bundle read from memory always have their own checksums verified.
    auto bundle = AssetBundle::LoadFromMemory(std::vector<uint8_t>(bytes.begin(), bytes.end()), _request->Url());
    if (!bundle) {
        _error = "the bundle of " + _request->Url() + " can't be opened";
        return false;
    }
    _assetBundle = std::move(bundle);
    return true;
}

// Drops the handler's hold on the response and on the decoded objects. The error text stays, and
// calling this twice does no harm.
void DownloadHandler::Dispose() {
    _request.reset();
    _texture.reset();
    _audioClip.reset();
    _assetBundle.reset();
}

}  // namespace tw
