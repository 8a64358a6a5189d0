#pragma once
// The assets module's results (engine/platform/Result.h): bundles, their objects, decoders, kinds.
#include "engine/platform/PlatformResult.h"

namespace tw {

enum class AssetCode {
    Ok,
    NotFound,     // no such file, entry or object
    ReadFailed,   // the system refused a read
    Malformed,    // the bytes are not of the kind's form (damaged, cut, wrong fields)
    TooLarge,     // a size or count passes its limit
    Unsupported,  // a valid form this engine does not decode
    WrongKind,    // an object of another kind than asked for
    BadArgument,  // the caller passed something unusable (a duplicate kind, an empty name)
};

const char* ToString(AssetCode code);

using AssetStatus = Status<AssetCode>;
template <class T>
using AssetResult = Result<T, AssetCode>;

// A platform failure (reading a bundle's zip) in the assets module's words; same message.
AssetStatus FromPlatform(const PlatformStatus& status);

}  // namespace tw
