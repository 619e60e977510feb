/*
 * Keeps the app's settings in one State object and derives the data folder and the device id from
 * them. PersistentDataPath chooses and creates the folder; DeviceUniqueIdentifier reads or makes
 * the id inside it on first request and then serves it from memory. OpenURL checks and records an
 * address, and starts a browser only if launching is switched on. Reset returns everything in
 * memory to its defaults.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {
constexpr const char* DeviceIdFileName = "device_id";
constexpr size_t DeviceIdLength = 32;

struct State {
    std::optional<std::string> dataPathOverride;
    // The last folder created without error. While it equals the current path, PersistentDataPath
    // leaves the disk alone.
    std::string createdDataPath;
    std::string contentPath = DRESSUP_CONTENT_DIR;
    // Empty until first asked for, and again after the data folder is changed.
    std::optional<std::string> deviceId;
    NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::vector<std::string> openedUrls;
    // Off by default, so that OpenURL only records.
    bool launchUrls = false;
    int targetFrameRate = -1;
    bool isAndroid = false;
    bool isEditorOnWindows = false;
};

State& Current() {
    static State state;
    return state;
}

std::string HomeFolder() {
    // An empty HOME counts as unset. The user database is asked next, and the working folder is
    // the last resort.
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string DefaultDataPath() {
    // The XDG rules ignore a relative XDG_DATA_HOME, and so do we.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/dressup";
    return HomeFolder() + "/.local/share/dressup";
}

// Accepts exactly 32 hex digits in either case, so a cut-off or overwritten file is noticed.
bool IsDeviceId(const std::string& text) {
    if (text.size() != DeviceIdLength) return false;
    for (unsigned char c : text)
        if (!std::isxdigit(c)) return false;
    return true;
}

std::string MakeDeviceId() {
    // 32 digits of 4 bits each make 128 random bits.
    std::random_device device;
    std::uniform_int_distribution<int> nibble(0, 15);
    std::string id;
    for (size_t i = 0; i < DeviceIdLength; ++i)
        id += "0123456789abcdef"[nibble(device)];
    return id;
}

// The line comes back without the newline written after the id. An empty file gives an empty
// string rather than nullopt, and IsDeviceId then turns it down.
std::optional<std::string> ReadFirstLine(const std::string& path) {
    std::ifstream in(path);
    if (!in) return std::nullopt;
    std::string line;
    std::getline(in, line);
    return line;
}


// A missing file leads quietly to a new id, a damaged one to a warning first. If the new id cannot
// be stored it is returned all the same, and State keeps it for the rest of the run.
std::string LoadOrMakeDeviceId() {
    std::string path = Application::PersistentDataPath() + "/" + DeviceIdFileName;
    std::error_code ec;
    bool exists = std::filesystem::exists(path, ec);
    if (exists) {
        std::optional<std::string> stored = ReadFirstLine(path);
        if (stored && IsDeviceId(*stored)) return *stored;
        Debug::LogWarning(
            Debug::Format("Application: the device id in {0} is damaged; making a new one", path));
    }
    std::string id = MakeDeviceId();
    if (!Files::WriteAllTextAtomic(path, id + "\n"))
        Debug::LogWarning(Debug::Format(
            "Application: could not keep the device id in {0}; it lasts for this run only", path));
    return id;
}

bool IsWebUrl(const std::string& url) {
    size_t colon = url.find("://");
    if (colon == std::string::npos || colon + 3 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (scheme != "http" && scheme != "https") return false;
    // A URL never holds blanks or control characters; refusing them keeps odd text away from the browser.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

// Hands the URL to xdg-open as a plain argument (no shell sees it). The middle process exits at once, so
// the browser is adopted by init and the game neither waits for it nor leaves a zombie behind.
void LaunchInBrowser(const std::string& url) {
    // execvp takes pointers to mutable characters, hence the local copies. They are built before
    // the fork, so the child has nothing to allocate.
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = fork();
    if (child < 0) {
        Debug::LogWarning("Application: could not start xdg-open");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            execvp(argv[0], argv);
            // Reached only if execvp fails. _exit skips the exit handlers and stdio buffers copied
            // from the game, which must not run or be flushed a second time.
            _exit(127);
        }
        _exit(0);
    }
    // Waits for the short-lived middle process alone, and starts the wait again if a signal
    // interrupts it.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
} // namespace

std::string Application::PersistentDataPath() {
    State& s = Current();
    std::string path = s.dataPathOverride ? *s.dataPathOverride : DefaultDataPath();
    // After a failed creation the path is still returned, and the next call tries again.
    if (s.createdDataPath != path) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec)
            Debug::LogWarning(
                Debug::Format("Application: could not create the data folder {0}: {1}", path, ec.message()));
        else
            s.createdDataPath = path;
    }
    return path;
}

void Application::SetPersistentDataPath(const std::string& path) {
    State& s = Current();
    s.dataPathOverride = path;
    // The id belongs to the folder it was read from.
    s.deviceId.reset();
}

std::string Application::ContentPath() {
    return Current().contentPath;
}
void Application::SetContentPath(const std::string& path) {
    Current().contentPath = path;
}

// The first call may create the data folder and write the id file; later ones return the kept
// value.
std::string Application::DeviceUniqueIdentifier() {
    State& s = Current();
    if (!s.deviceId) s.deviceId = LoadOrMakeDeviceId();
    return *s.deviceId;
}

NetworkReachability Application::InternetReachability() {
    return Current().reachability;
}
void Application::SetInternetReachability(NetworkReachability r) {
    Current().reachability = r;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebUrl(url)) {
        Debug::LogWarning(
            Debug::Format("Application: refusing to open \"{0}\": only http and https are opened", url));
        return false;
    }
    State& s = Current();
    // Recorded whether or not a browser is started; refused addresses are not.
    s.openedUrls.push_back(url);
    if (s.launchUrls) LaunchInBrowser(url);
    return true;
}

// Refers to the live list: later OpenURL calls add to it and Reset empties it.
const std::vector<std::string>& Application::OpenedUrls() {
    return Current().openedUrls;
}
void Application::SetLaunchUrls(bool launch) {
    Current().launchUrls = launch;
}

int Application::TargetFrameRate() {
    return Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    Current().targetFrameRate = fps;
}

bool Application::IsAndroid() {
    return Current().isAndroid;
}
bool Application::IsEditorOnWindows() {
    return Current().isEditorOnWindows;
}
void Application::SetIsAndroid(bool value) {
    Current().isAndroid = value;
}
void Application::SetIsEditorOnWindows(bool value) {
    Current().isEditorOnWindows = value;
}

void Application::Reset() {
    // Replacing the whole object also covers fields added later. The id file on disk stays, so the
    // same id is read again if the folder is the same.
    Current() = State{};
}

} // namespace engine
