#pragma once
// _GConst: the values the whole client agrees on. WEB_URL and TO_SERVER_SEEK are deployment
// values agreed with the servers: they start at built-in defaults and the player replaces them
// from the package settings before anything reads them.
#include <cstdint>
#include <string>

class _GConst {
public:
    static inline const std::string DEFAULT_WEB_URL = "http://127.0.0.1:8080/";
    static inline const std::string DEFAULT_TO_SERVER_SEEK = "TidewellHandshake2024";
    static constexpr size_t TO_SERVER_SEEK_LENGTH = 21;

private:
    static inline std::string _webUrl = DEFAULT_WEB_URL;
    static inline std::string _toServerSeek = DEFAULT_TO_SERVER_SEEK;

public:
    static inline const int32_t FRAME_RATE = 60;
    static inline const std::string APP_NAME = "Tidewell";
    static inline const std::string APP_PREFIX = APP_NAME + "_";
    static inline const std::string EXT_NAME = ".u3d";
    static inline const std::string ASSET_DIR = "StreamingAssets";
    // The update web server's base address; ends in "/".
    static inline const std::string& WEB_URL = _webUrl;
    static inline const std::string FILE_VERSION_NAT = "version_nat.txt";
    static inline const std::string FILE_VERSION_WEB = "version_web.txt";
    static inline const std::string FIXED_OBJ_NAME = "Fixed";
    // The handshake text the game server expects right after a connection: 21 printable ASCII
    // characters.
    static inline const std::string& TO_SERVER_SEEK = _toServerSeek;

    // The application data folder, "/", APP_NAME.
    static std::string frameworkRoot();

    // Replace the deployment values (from the package settings). A value that is not an
    // http(s) URL ending in "/", or not 21 printable ASCII characters, is refused with an error
    // and the current value stays; the result tells whether the value was taken.
    static bool SetWebUrl(const std::string& mWebUrl);
    static bool SetToServerSeek(const std::string& mToServerSeek);
    // Back to the built-in defaults (tests).
    static void ResetDeploymentValues();
};
