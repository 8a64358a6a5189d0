#pragma once
// _GDelegate: the application's place for shared callback types; it declares none yet.

namespace AppScripts {
class _GDelegate {};
}  // namespace AppScripts
