/*
 * Names the asset codes and carries platform failures over to them with their message. Neither
 * switch has a default label, which lets compiler warnings point out an enum value without a case;
 * the returns after them handle values outside the enum.
 */
#include "engine/assets/AssetResult.h"

namespace tw {

const char* ToString(AssetCode code) {
    switch (code) {
        case AssetCode::Ok: return "Ok";
        case AssetCode::NotFound: return "NotFound";
        case AssetCode::ReadFailed: return "ReadFailed";
        case AssetCode::Malformed: return "Malformed";
        case AssetCode::TooLarge: return "TooLarge";
        case AssetCode::Unsupported: return "Unsupported";
        case AssetCode::WrongKind: return "WrongKind";
        case AssetCode::BadArgument: return "BadArgument";
    }
    return "?";
}

AssetStatus FromPlatform(const PlatformStatus& status) {
    switch (status.Code()) {
        case PlatformCode::Ok: return AssetStatus::Ok();
        case PlatformCode::NotFound: return {AssetCode::NotFound, status.Message()};
        case PlatformCode::ReadFailed:
        // AssetCode has no value for writes, so a failed write is reported as ReadFailed.
        case PlatformCode::WriteFailed: return {AssetCode::ReadFailed, status.Message()};
        case PlatformCode::Malformed: return {AssetCode::Malformed, status.Message()};
        case PlatformCode::TooLarge: return {AssetCode::TooLarge, status.Message()};
        case PlatformCode::Unsupported: return {AssetCode::Unsupported, status.Message()};
        case PlatformCode::BadArgument: return {AssetCode::BadArgument, status.Message()};
    }
    // An unrecognised platform code still becomes a failure, never Ok.
    return {AssetCode::Malformed, status.Message()};
}

}  // namespace tw
