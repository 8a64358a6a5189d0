/*
 * Helpers for converting script-style values, hashing, choosing platform folders, upper-casing,
 * plane geometry and sorting. The conversions visit the alternative held by a UtilValue and send
 * bad input to two throwing functions, so that messages name the operation and the value. The
 * folder functions choose by platform and by debugMode, and GetRelativePath builds on DataPath for
 * mobile platforms. Apart from debugMode and one cached locale the code keeps no state; the sorts
 * change the caller's array in place.
 */
#include "framework/core/Util.h"

#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/Md5.h"
#include "engine/platform/Network.h"
#include "engine/platform/Random.h"
#include "framework/core/LogValue.h"
#include "framework/core/PlatformFolders.h"
#include "framework/core/_GConst.h"

using tw::Application;
using tw::RuntimePlatform;

bool Util::debugMode = false;

namespace {

std::string Trim(const std::string& text) {
    const char* space = " \t\n\r\f\v";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    // A first non-space character exists here, so the search from the end finds one too: "  12 "
    // has them at 2 and 3, which gives length 2.
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

[[noreturn]] void NotANumber(const char* op, const std::string& text) {
    throw std::invalid_argument(std::string(op) + ": '" + text + "' is not a number");
}
[[noreturn]] void OutOfRange(const char* op, const std::string& text) {
    throw std::out_of_range(std::string(op) + ": " + text + " is out of range");
}

// An integer text: optional spaces, an optional sign, decimal digits, optional spaces.
template <class T>
T ParseInteger(const char* op, const std::string& raw) {
    std::string text = Trim(raw);
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a leading "-" but no "+", so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    T value{};
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec == std::errc::result_out_of_range) OutOfRange(op, "'" + raw + "'");
    // ptr short of end means trailing characters, as in "12abc". An empty or blank text fails
    // through ec.
    if (ec != std::errc() || ptr != end) NotANumber(op, raw);
    return value;
}

// A number rounded half to even and range-checked into T.
template <class T>
T FromDouble(const char* op, double value) {
    // NaN compares false with everything, so it would pass the range check below and reach a cast
    // with undefined behaviour.
    if (std::isnan(value)) OutOfRange(op, "NaN");
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    double rounded = std::nearbyint(value);
    // -min is 2^31 or 2^63, both exact in a double.
    double low = static_cast<double>(std::numeric_limits<T>::min());
    // The upper bound is tested as >= -low because the largest int64_t has no exact double. For
    // int32_t, 2147483647.4 rounds down and passes, while 2147483647.5 rounds to 2147483648 and
    // throws.
    if (rounded < low || rounded >= -low) OutOfRange(op, LogValue(value).Text());
    return static_cast<T>(rounded);
}

// One overload for each kind of value; the target type T sets the range, so Int and Long share all
// the rules.
template <class T>
T ToInteger(const char* op, const UtilValue& o) {
    struct Visit {
        const char* op;
        T operator()(std::monostate) const { return 0; }
        T operator()(bool b) const { return b ? 1 : 0; }
        T operator()(int64_t v) const {
            if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max())
                OutOfRange(op, std::to_string(v));
            return static_cast<T>(v);
        }
        T operator()(uint64_t v) const {
            // An unsigned value needs only the upper check. The limit is cast to unsigned to keep
            // the comparison in one type; for Int, 4294967295 throws instead of wrapping to -1.
            if (v > static_cast<uint64_t>(std::numeric_limits<T>::max())) OutOfRange(op, std::to_string(v));
            return static_cast<T>(v);
        }
        T operator()(double v) const { return FromDouble<T>(op, v); }
        T operator()(const std::string& s) const { return ParseInteger<T>(op, s); }
    };
    return std::visit(Visit{op}, o.Value());
}

float ToSingle(const UtilValue& o) {
    struct Visit {
        float operator()(std::monostate) const { return 0; }
        float operator()(bool b) const { return b ? 1.f : 0.f; }
        // A float holds whole numbers exactly only up to 2^24, so 16777217 becomes 16777216.
        float operator()(int64_t v) const { return static_cast<float>(v); }
        float operator()(uint64_t v) const { return static_cast<float>(v); }
        float operator()(double v) const { return static_cast<float>(v); }
        float operator()(const std::string& raw) const {
            std::string text = Trim(raw);
            // strtof consumes nothing from an empty text, which would satisfy the end check below
            // and pass as 0.
            if (text.empty()) NotANumber("Float", raw);
            char* end = nullptr;
            float value = std::strtof(text.c_str(), &end);
            if (end != text.c_str() + text.size()) NotANumber("Float", raw);
            return value;
        }
    };
    return std::visit(Visit{}, o.Value());
}

}  // namespace

int32_t Util::Int(const UtilValue& o) {
    return ToInteger<int32_t>("Int", o);
}
int64_t Util::Long(const UtilValue& o) {
    return ToInteger<int64_t>("Long", o);
}

float Util::Float(const UtilValue& o) {
    double value = ToSingle(o);
    // Worked out in double so that scaling by 100 adds no float error: 1.125 gives 112.5, then
    // 112, then 1.12. Infinities, NaN and huge values skip the step; floats from 2^24 up have no
    // fraction to round.
    if (std::isfinite(value) && std::fabs(value) < 1e16) value = std::nearbyint(value * 100) / 100;
    return static_cast<float>(value);
}

int32_t Util::Random(int32_t min, int32_t max) {
    return tw::Random::Range(min, max);
}
float Util::Random(float min, float max) {
    return tw::Random::Range(min, max);
}

std::string Util::Uid(const std::string& uid) {
    // Searches from the end, so "hero_12_7" gives "7"; a text ending in "_" gives the empty
    // string.
    size_t at = uid.rfind('_');
    return at == std::string::npos ? uid : uid.substr(at + 1);
}

int64_t Util::GetTime() {
    using namespace std::chrono;
    // This is the wall clock, which can jump when the system time is set; measure durations with a
    // steady clock instead.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Util::md5(const std::string& source) {
    std::string hex = tw::Md5Hex(source);
    // Fills up with leading zeros to 32 digits; a digest already that long stays as it is.
    return std::string(hex.size() < 32 ? 32 - hex.size() : 0, '0') + hex;
}

std::string Util::md5file(const std::string& file) {
    const std::string prefix = "md5file() fail, error:";
    std::error_code ec;
    if (file.empty()) throw std::runtime_error(prefix + "empty file path");
    // Checked before opening, because some platforms let a folder be opened as a stream and fail
    // only on reading.
    if (std::filesystem::is_directory(file, ec))
        throw std::runtime_error(prefix + "'" + file + "' is a folder");
    // Read access is all a digest needs: packaged files are often read-only.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // The stream doesn't say why it failed to open, so the file's existence decides between
        // the two messages.
        bool exists = std::filesystem::exists(file, ec);
        throw std::runtime_error(
            prefix + (exists ? "access to '" + file + "' is denied" : "could not find file '" + file + "'"));
    }
    tw::Md5Stream md5;
    std::vector<char> buffer(64 * 1024);
    while (in) {
        // The last read usually comes up short and sets the fail state, yet its bytes still count:
        // a file of 102400 bytes is added as 65536 and then 36864. Only bad() marks a real read
        // error.
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        if (in.bad()) throw std::runtime_error(prefix + "reading '" + file + "' failed");
        md5.Add({buffer.data(), static_cast<size_t>(in.gcount())});
    }
    std::string hex = md5.Hex();
    if (hex.empty()) throw std::runtime_error(prefix + "reading '" + file + "' failed");
    return hex;
}

std::string Util::DataPath() {
    std::string name = _GConst::APP_NAME;
    // tolower is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The order decides: a mobile platform uses its persistent folder even when debugMode is set,
    // and debugMode comes before the desktop folders.
    if (Application::IsMobilePlatform()) return Application::PersistentDataPath() + "/" + name + "/";
    if (debugMode) return Application::DataPath() + "/" + _GConst::ASSET_DIR + "/";
    if (Application::Platform() == RuntimePlatform::OSXEditor)
        return PlatformFolders::ParentWithSlash(Application::DataPath()) + name + "/";
    // "c:/" is a Windows drive; elsewhere it would be a relative folder named "c:".
    if (PlatformFolders::HasDriveLetters()) return "c:/" + name + "/";
    return Application::PersistentDataPath() + "/" + name + "/";
}

std::string Util::GetRelativePath() {
    if (Application::IsEditor()) {
        std::error_code ec;
        // The editor's working directory is taken to be the folder that contains Assets. The
        // error_code form yields an empty path on failure instead of throwing.
        std::string cwd = std::filesystem::current_path(ec).string();
        for (char& c : cwd)
            if (c == '\\') c = '/';
        return "file://" + cwd + "/Assets/" + _GConst::ASSET_DIR + "/";
    }
    if (Application::IsMobilePlatform()) {
        // An absolute data path already brings its own leading "/".
        std::string data = DataPath();
        return (data.starts_with("/") ? "file://" : "file:///") + data;
    }
    return "file://" + Application::StreamingAssetsPath() + "/";
}

int32_t Util::CheckRuntimeFile() {
    if (!Application::IsEditor()) return 0;
    namespace fs = std::filesystem;
    // Looks at the folder's own entries only; subfolders don't count. With the error_code
    // overloads a missing or unreadable folder gives false instead of an exception.
    auto hasFileDirectly = [](const fs::path& folder) {
        std::error_code ec;
        if (!fs::is_directory(folder, ec)) return false;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec)) return true;
        return false;
    };
    fs::path assets = Application::DataPath() + "/StreamingAssets/";
    std::error_code ec;
    // The assets are tested first, so -1 is returned even when the binding sources are missing as
    // well.
    if (!hasFileDirectly(assets) || !fs::is_regular_file(assets / "files.txt", ec)) return -1;
    if (!hasFileDirectly(fs::path(_GConst::frameworkRoot()) / BINDING_SOURCE_DIR)) return -2;
    return 0;
}

bool Util::NetAvailable() {
    return tw::Network::Reachability() != tw::NetworkReachability::NotReachable;
}

bool Util::IsWifi() {
    return tw::Network::Reachability() == tw::NetworkReachability::ReachableViaLocalAreaNetwork;
}

std::string Util::FirstToUpperByString(const std::string& mStr) {
    if (mStr.empty()) return {};
    auto lead = static_cast<unsigned char>(mStr[0]);
    if (lead < 0x80) return static_cast<char>(std::toupper(lead)) + mStr.substr(1);
    // One UTF-8 sequence of two to four bytes; anything malformed is left as it is.
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    // Length 0 means a stray continuation byte (0x80 to 0xBF). Lead bytes from 0xF8 up start no
    // valid sequence.
    if (length == 0 || length > mStr.size() || lead >= 0xF8) return mStr;
    // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for two, three or four bytes. For
    // C3 A9 that is 3, and the loop makes it (3 << 6) | 0x29 = 0xE9.
    char32_t cp = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        auto b = static_cast<unsigned char>(mStr[i]);
        if ((b & 0xC0) != 0x80) return mStr;
        cp = (cp << 6) | (b & 0x3F);
    }
    // Created once and kept, so the result doesn't depend on the process locale. Where the system
    // lacks this locale the text comes back unchanged.
    static locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (!utf8) return mStr;
    auto upper = static_cast<char32_t>(towupper_l(static_cast<wint_t>(cp), utf8));
    if (upper == cp) return mStr;
    std::string out;
    // The capital is encoded afresh since its length may differ from the original's. U+00E9
    // becomes U+00C9, written as C3 89.
    if (upper < 0x80) {
        out += static_cast<char>(upper);
    } else if (upper < 0x800) {
        out += static_cast<char>(0xC0 | (upper >> 6));
        out += static_cast<char>(0x80 | (upper & 0x3F));
    } else if (upper < 0x10000) {
        out += static_cast<char>(0xE0 | (upper >> 12));
        out += static_cast<char>(0x80 | ((upper >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (upper & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (upper >> 18));
        out += static_cast<char>(0x80 | ((upper >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((upper >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (upper & 0x3F));
    }
    // Skips the length of the old sequence, not that of the new one.
    return out + mStr.substr(length);
}

tw::Vector2 Util::Get2DVectorBySpace(float mSpace, float mAngle) {
    float a = mAngle * 3.1415927f / 180.f;
    // Angle 0 points along +x and 90 along +y, so a space of 2 at 90 degrees gives about (0, 2).
    return {std::cos(a) * mSpace, std::sin(a) * mSpace};
}

float Util::Get2DAngle(tw::Vector3 mPoint1, tw::Vector3 mPoint2) {
    tw::Vector3 d = mPoint1 - mPoint2;
    float length = d.Length();
    // Points closer than 1e-5 count as equal: the zero vector avoids a division by almost nothing,
    // and atan2(0, 0) is 0.
    d = length > 1e-5f ? d / length : tw::Vector3{};
    float angle = std::atan2(d.y, d.x) * 57.29578f;
    // atan2 gives -180 to 180 degrees, so the negative half is moved up: from the origin to (0,
    // -1) it yields -90, returned as 270.
    if (angle < 0) angle += 360.f;
    // A direction a hair below 0 degrees rounds up to 360 in float; it is 0.
    if (angle >= 360.f) angle = 0;
    return angle;
}

float Util::GetPointSpace(tw::Vector3 mPoint1, tw::Vector3 mPoint2) {
    tw::Vector3 d = mPoint1 - mPoint2;
    // Without the square root, a limit has to be squared too: (3, 4, 0) and the origin give 25, to
    // be compared with 5 * 5.
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

std::vector<float>* Util::SortBySelect(std::vector<float>* mArray) {
    if (!mArray || mArray->size() < 2) return mArray;
    auto& a = *mArray;
    // Before each pass the first i elements are the smallest ones in order: 3, 1, 2 becomes 1, 3,
    // 2 and then 1, 2, 3.
    for (size_t i = 0; i + 1 < a.size(); ++i) {
        size_t min = i;
        for (size_t j = i + 1; j < a.size(); ++j)
            if (a[j] < a[min]) min = j;
        std::swap(a[i], a[min]);
    }
    return mArray;
}

std::vector<float>* Util::InsertSort(std::vector<float>* mArray) {
    if (!mArray) return nullptr;
    auto& a = *mArray;
    for (size_t i = 1; i < a.size(); ++i) {
        // Saved first because the shifting overwrites a[i]. The elements before i are already
        // sorted.
        float key = a[i];
        size_t j = i;
        // The strict > stops at an equal element, which keeps equal values in order, and j > 0 is
        // tested before a[j - 1] is read. With 2, 3, 1 the key 1 shifts 3 and 2 right and lands in
        // front.
        for (; j > 0 && a[j - 1] > key; --j) a[j] = a[j - 1];
        a[j] = key;
    }
    return mArray;
}
