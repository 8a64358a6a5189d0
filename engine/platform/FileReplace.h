#pragma once
// Whole-file writes that never leave a half-written file under the real name: the bytes go to a
// temporary file in the same folder, are flushed to the disk, and the temporary file is renamed
// over the target. On failure the old content is intact and the temporary file is gone.
#include <string>
#include <string_view>

#include "engine/platform/PlatformResult.h"

namespace tw {

// Replaces `path`'s content with `bytes`. A symbolic link is followed (its target is replaced);
// an existing file keeps its permission bits. Fails with WriteFailed (or BadArgument for a
// folder); the message is the system's reason, the caller's own message names the file.
PlatformStatus ReplaceFileContent(const std::string& path, std::string_view bytes);

}  // namespace tw
